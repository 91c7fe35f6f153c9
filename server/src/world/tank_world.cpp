#include "world/tank_world.h"

#include <algorithm>
#include <cmath>

#include "world/counter_random.h"
#include "world/site_time.h"

namespace sandrel::world {
namespace {

// About one tank in sixteen has an instrument whose reading sticks now and then.
constexpr double kStickyShare = 0.06;
// Devices are offline about a tenth of the time, for three hours on average.
constexpr double kGoOfflineChance = 1.0 / 324;
constexpr double kComeOnlineChance = 1.0 / 36;
// A scheduled truck only comes to a tank that has room for a useful load.
constexpr double kScheduledTopUpGap = 0.05;

int64_t FirstTickEndAfter(int64_t time) {
  const int64_t floor = time >= 0 ? time / kTickSeconds : -((-time + kTickSeconds - 1) / kTickSeconds);
  return (floor + 1) * kTickSeconds;
}

uint64_t KeyOf(const TankSetup& setup, size_t index) { return setup.key != 0 ? setup.key : index + 1; }

// The sticky tanks: the lowest of a seeded draw, so that every world of a few
// dozen tanks has some.
std::vector<bool> ChooseSticky(uint64_t seed, const std::vector<TankSetup>& tanks) {
  std::vector<std::pair<double, size_t>> draws;
  for (size_t i = 0; i < tanks.size(); ++i) draws.emplace_back(UnitOf({seed, KeyOf(tanks[i], i), P(Purpose::kSticky)}), i);
  std::sort(draws.begin(), draws.end());
  const auto count = static_cast<size_t>(std::lround(kStickyShare * static_cast<double>(tanks.size())));
  std::vector<bool> sticky(tanks.size(), false);
  for (size_t k = 0; k < std::min(count, draws.size()); ++k) sticky[draws[k].second] = true;
  return sticky;
}

}  // namespace

TankWorld::TankWorld(uint64_t seed, const std::vector<TankSetup>& tanks, int64_t start) : seed_(seed), now_(start) {
  const std::vector<bool> sticky = ChooseSticky(seed, tanks);
  for (size_t i = 0; i < tanks.size(); ++i) {
    AddTank(tanks[i]);
    tanks_[i].rhythm.sticky = sticky[i];
  }
}

size_t TankWorld::AddTank(const TankSetup& setup) {
  const size_t index = tanks_.size();
  const uint64_t key = KeyOf(setup, index);
  const uint64_t siteKey = setup.siteKey != 0 ? setup.siteKey : HashOf({key});
  auto site = sites_.find(siteKey);
  if (site == sites_.end()) site = sites_.emplace(siteKey, SiteRhythm::Of(seed_, siteKey)).first;
  TankState tank;
  tank.rhythm = TankRhythm::Of(seed_, key, UnitOf({seed_, key, P(Purpose::kSticky)}) < kStickyShare);
  tank.site = &site->second;  // std::map keeps its elements in place
  tank.capacityKg = std::max(0, setup.capacityKg);
  tank.alarmKg = std::max(0, setup.alarmKg);
  tank.materialKg = setup.weightKg ? std::clamp<double>(*setup.weightKg, 0, tank.capacityKg)
                                   : std::round(tank.rhythm.StartLevel() * tank.capacityKg);
  tank.reportedKg = setup.weightKg ? *setup.weightKg : static_cast<int32_t>(tank.materialKg);
  tank.online = setup.online;
  tanks_.push_back(tank);
  return index;
}

void TankWorld::SetAlarmWeight(size_t tank, int32_t kg) {
  if (tank < tanks_.size()) tanks_[tank].alarmKg = std::max(0, kg);
}

TankView TankWorld::Tank(size_t index) const {
  const auto& t = tanks_.at(index);
  const int64_t day = SiteDay(now_ - 1);  // the day of the tick that ran last
  return {t.reportedKg, t.materialKg, t.capacityKg,           t.alarmKg,
          t.online,     t.rhythm.StuckOn(day), t.site->PausedOn(day), t.truckDueAt};
}

void TankWorld::AdvanceTo(int64_t until, WorldSink* sink) {
  for (int64_t end = FirstTickEndAfter(now_); end <= until; end += kTickSeconds) RunTick(end - kTickSeconds, sink);
  now_ = std::max(now_, until);
}

void TankWorld::RunTick(int64_t tickStart, WorldSink* sink) {
  const int64_t tickEnd = tickStart + kTickSeconds;
  const int64_t day = SiteDay(tickStart);
  for (size_t i = 0; i < tanks_.size(); ++i) {
    TankState& t = tanks_[i];
    const SiteRhythm& site = *t.site;

    // A truck called earlier arrives, or the site's scheduled one.
    const double fillTo = std::round(site.FillLevelAt(tickStart) * t.capacityKg);
    const bool called = t.truckDueAt && *t.truckDueAt <= tickEnd;
    const bool scheduled = site.ScheduledTruckIn(tickStart, kTickSeconds) &&
                           t.materialKg < fillTo - kScheduledTopUpGap * t.capacityKg;
    if (called || scheduled) {
      t.materialKg = std::max(t.materialKg, fillTo);
      t.truckDueAt.reset();
    }

    const bool frozen = !t.online || t.rhythm.StuckOn(day);
    Report(i, t, tickEnd, frozen, sink);  // a refill shows on its own

    if (!site.PausedOn(day)) t.materialKg = std::max(0.0, t.materialKg - t.rhythm.UseInTick(site, tickStart, kTickSeconds));
    if (t.materialKg <= t.alarmKg && !t.truckDueAt) t.truckDueAt = tickEnd + site.TruckDelayAt(tickEnd);

    const double toggle = UnitOf({seed_, t.rhythm.key, P(Purpose::kOnlineToggle), static_cast<uint64_t>(tickStart)});
    if (toggle < (t.online ? kGoOfflineChance : kComeOnlineChance)) {
      t.online = !t.online;
      if (sink) sink->OnOnlineChanged(i, tickEnd, t.online);
    }
    Report(i, t, tickEnd, !t.online || t.rhythm.StuckOn(day), sink);
  }
  now_ = tickEnd;
}

void TankWorld::Report(size_t index, TankState& t, int64_t time, bool frozen, WorldSink* sink) {
  if (frozen) return;
  const auto reading = static_cast<int32_t>(std::lround(t.materialKg));
  if (reading == t.reportedKg) return;
  const int32_t before = t.reportedKg;
  t.reportedKg = reading;
  if (!sink) return;
  if (reading < before) {
    sink->OnDispensed(index, time, before - reading, reading);
    if (before > t.alarmKg && reading <= t.alarmKg) sink->OnFellToAlarm(index, time, reading);
  } else {
    sink->OnRefilled(index, time, reading - before, reading);
  }
}

}  // namespace sandrel::world
