#pragma once
// Keeps what a stretch of the world's time leaves behind, as a monitoring
// server would: each tank's dispensed total per day, its reported weight at
// every sampling moment, and its events (alarm weight reached, refills,
// online and offline).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "world/site_time.h"
#include "world/tank_world.h"

namespace sandrel::world {

struct WeightPoint {
  int64_t time = 0;
  int32_t weightKg = 0;
  bool operator==(const WeightPoint&) const = default;
};

enum class TankEventKind { kFellToAlarm, kRefilled, kWentOnline, kWentOffline };

struct TankEvent {
  size_t tank = 0;
  int64_t time = 0;
  TankEventKind kind = TankEventKind::kFellToAlarm;
  int32_t weightKg = 0;  // the reported weight after the event
  int32_t amountKg = 0;  // what a refill added to the reported weight
  bool operator==(const TankEvent&) const = default;
};

// The day a change at `time` belongs to. A change at the end of a tick
// belongs to the day the tick ran in, which holds the second before `time`.
using DayOfChange = std::function<int64_t(int64_t time)>;
inline int64_t SiteDayOfChange(int64_t time) { return SiteDay(time - 1); }

struct RecorderOptions {
  int64_t sampleEvery = 600;  // seconds; samples stand on multiples of it
  int64_t samplesFrom = 0;    // the first sampling moment is at or after it
  DayOfChange dayOf = SiteDayOfChange;
};

class HistoryRecorder : public WorldSink {
 public:
  // Starts from the world's tanks as they are now; the sampling moments
  // before world.Now() are not taken.
  HistoryRecorder(const TankWorld& world, RecorderOptions options);

  // Takes the sampling moments up to `until` (call after AdvanceTo(until)).
  void SampleUpTo(int64_t until);

  // Dispensed kilograms by day, of one tank.
  const std::map<int64_t, int64_t>& DispensedByDay(size_t tank) const { return dispensed_.at(tank); }
  const std::vector<WeightPoint>& Samples(size_t tank) const { return samples_.at(tank); }
  const std::vector<TankEvent>& Events() const { return events_; }

  void OnDispensed(size_t tank, int64_t time, int32_t kg, int32_t weightKg) override;
  void OnRefilled(size_t tank, int64_t time, int32_t kg, int32_t weightKg) override;
  void OnFellToAlarm(size_t tank, int64_t time, int32_t weightKg) override;
  void OnOnlineChanged(size_t tank, int64_t time, bool online) override;

 private:
  void Grow(size_t tank);
  // Takes the sampling moments before `time` with the weights they had.
  void SampleBefore(int64_t time);

  RecorderOptions options_;
  int64_t nextSample_;
  std::vector<int32_t> weights_;
  std::vector<std::map<int64_t, int64_t>> dispensed_;
  std::vector<std::vector<WeightPoint>> samples_;
  std::vector<TankEvent> events_;
};

}  // namespace sandrel::world
