#pragma once
// Worlds for the model's tests: a tank per site, or several per site, with
// the demo's range of capacities and alarm weights, started at a fixed time.
#include <cstdint>
#include <vector>

#include "world/site_time.h"
#include "world/tank_world.h"

namespace sandrel::testing {

// Monday 2026-06-01 00:00 in site time.
inline constexpr int64_t kWorldStart = 1780243200;
static_assert(world::SiteSecondOfDay(kWorldStart) == 0);

inline std::vector<world::TankSetup> DemoLikeTanks(int count, int tanksPerSite) {
  std::vector<world::TankSetup> tanks;
  for (int i = 0; i < count; ++i) {
    const int capacity = 20000 + 1000 * (i * 7 % 31);  // 20-50 t
    world::TankSetup t;
    t.capacityKg = capacity;
    t.alarmKg = capacity / 100 * (12 + i % 9);  // 12-20 %
    t.key = static_cast<uint64_t>(100 + i);
    t.siteKey = static_cast<uint64_t>(1 + i / tanksPerSite);
    tanks.push_back(t);
  }
  return tanks;
}

}  // namespace sandrel::testing
