/*
 * Maps a device to its world-model tank setup, and finds the local day that a change belongs to,
 * caching that day's bounds.
 */
#include "demo/world_tanks.h"

#include "base/calendar.h"

namespace sandrel {
namespace {

// FNV-1a: a site name to a key that stays the same from run to run.
uint64_t SiteKeyOf(const std::string& site) {
  uint64_t h = 14695981039346656037ULL;
  // Tanks whose site names are the same get the same key, whatever their devices.
  for (const unsigned char c : site) h = (h ^ c) * 1099511628211ULL;
  return h;
}

}  // namespace

// A negative reading, or one above kFaultyReading, keeps the tank out of the model; exactly
// 10,000,000 still runs.
bool RunsInWorld(const Device& d) { return d.weight >= 0 && d.weight <= kFaultyReading; }

world::TankSetup TankSetupOf(const Device& d) {
  world::TankSetup t;
  t.capacityKg = static_cast<int32_t>(d.capacity);
  t.alarmKg = d.alarmWeight;
  t.weightKg = d.weight;
  t.online = d.online;
  t.key = static_cast<uint64_t>(d.id);
  t.siteKey = SiteKeyOf(d.site);
  return t;
}

int64_t LocalDayOfChange::operator()(int64_t time) {
  // A change at exactly midnight counts for the day before, because the second before 00:00:00 is
  // 23:59:59.
  const int64_t second = time - 1;
  // The day is recomputed only when that second leaves the cached span; the initial empty span [0,
  // 0) forces a computation on the first call.
  if (second < from_ || second >= to_) {
    day_ = DayNumber(LocalDateOf(second));
    from_ = LocalMidnightOf(DateOfDayNumber(day_));
    to_ = LocalMidnightOf(DateOfDayNumber(day_ + 1));
  }
  return day_;
}

}  // namespace sandrel
