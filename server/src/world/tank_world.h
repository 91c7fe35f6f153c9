#pragma once
// The demo world's tanks as a model that behaves like real sites: material is
// drawn in working hours, trucks refill tanks some hours after they fall to
// their alarm weight (or on a schedule), sites pause for days, a few
// instruments stick and devices go offline now and then. The data server's
// live simulation, its seeded past and the client's forecast benchmark all
// run this one model.
//
// Pure and deterministic: what happens in a tank in one tick depends only on
// the seed, the tank's and its site's keys, the tick's time and the tank's
// state. Stepping from t0 to t1 at once or in many small steps gives the same
// world. No clock, no I/O: the caller passes every time.
//
// Times are Unix seconds. Working hours and days are those of the sites
// around Beijing: China Standard Time (UTC+8, no daylight saving time),
// whatever the machine's time zone.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "world/site_rhythm.h"

namespace sandrel::world {

// The model moves in ticks of five minutes, on multiples of kTickSeconds
// since the Unix epoch.
inline constexpr int64_t kTickSeconds = 300;

struct TankSetup {
  int32_t capacityKg = 0;
  int32_t alarmKg = 0;            // a truck is called when the tank falls to this weight
  std::optional<int32_t> weightKg;  // at the start; unset: a seeded 30-90 % of capacity
  bool online = true;
  // Stable identities behind the tank's and the site's rhythm (a device id, a
  // hash of the site's name). 0: the tank's position + 1, and a site of its own.
  uint64_t key = 0;
  uint64_t siteKey = 0;
};

// What a tank shows now: the reported weight is what its instrument reads
// (it stays put while the device is offline or the reading sticks).
struct TankView {
  int32_t reportedKg = 0;
  double materialKg = 0;  // what is really in the tank
  int32_t capacityKg = 0;
  int32_t alarmKg = 0;
  bool online = true;
  bool readingStuck = false;
  bool sitePaused = false;
  std::optional<int64_t> truckDueAt;  // a truck is on its way
};

// Told of every change of the reported weight and of the online state, in
// time order. `time` is the end of the tick in which the change happened.
class WorldSink {
 public:
  virtual ~WorldSink() = default;
  // The reported weight fell by `kg` (material drawn).
  virtual void OnDispensed(size_t /*tank*/, int64_t /*time*/, int32_t /*kg*/, int32_t /*weightKg*/) {}
  // The reported weight rose by `kg` (a truck filled the tank).
  virtual void OnRefilled(size_t /*tank*/, int64_t /*time*/, int32_t /*kg*/, int32_t /*weightKg*/) {}
  // The reported weight fell to the alarm weight or below.
  virtual void OnFellToAlarm(size_t /*tank*/, int64_t /*time*/, int32_t /*weightKg*/) {}
  virtual void OnOnlineChanged(size_t /*tank*/, int64_t /*time*/, bool /*online*/) {}
};

class TankWorld {
 public:
  // The world at `start`; its first tick is the one that ends after `start`.
  TankWorld(uint64_t seed, const std::vector<TankSetup>& tanks, int64_t start);

  // Runs every tick that ends at or before `until`; each change goes to
  // `sink`. A time before Now() changes nothing.
  void AdvanceTo(int64_t until, WorldSink* sink = nullptr);
  // The time up to which the world has run.
  int64_t Now() const { return now_; }

  size_t TankCount() const { return tanks_.size(); }
  TankView Tank(size_t tank) const;

  // A tank that joins now (its index is the old TankCount()).
  size_t AddTank(const TankSetup& setup);
  // The operator moved the alarm weight.
  void SetAlarmWeight(size_t tank, int32_t kg);

 private:
  struct TankState {
    TankRhythm rhythm;
    const SiteRhythm* site = nullptr;
    int32_t capacityKg = 0;
    int32_t alarmKg = 0;
    double materialKg = 0;
    int32_t reportedKg = 0;
    bool online = true;
    std::optional<int64_t> truckDueAt;
  };

  void RunTick(int64_t tickStart, WorldSink* sink);
  void Report(size_t index, TankState& tank, int64_t time, bool frozen, WorldSink* sink);

  uint64_t seed_;
  int64_t now_;
  std::vector<TankState> tanks_;
  std::map<uint64_t, SiteRhythm> sites_;
};

}  // namespace sandrel::world
