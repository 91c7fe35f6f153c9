#pragma once
// The demo's tanks in the world model (world/tank_world.h): the seeded past
// and the live simulation build them the same way, so the live world goes on
// with the rhythm of the past.
#include <cstdint>

#include "store/fleet_model.h"
#include "world/tank_world.h"

namespace sandrel {

// Readings above this are a faulty instrument, which the model leaves alone.
inline constexpr int32_t kFaultyReading = 10'000'000;

// A sane reading: the model runs the tank.
bool RunsInWorld(const Device& device);

// The tank's key is its device id; tanks of one site (by name) share its rhythm.
world::TankSetup TankSetupOf(const Device& device);

// The server's local day of a change (the day that holds the second before
// it), as the daily dispensing totals count days; caches the last day.
class LocalDayOfChange {
 public:
  int64_t operator()(int64_t time);

 private:
  int64_t from_ = 0;  // the cached day spans [from_, to_)
  int64_t to_ = 0;
  int64_t day_ = 0;
};

}  // namespace sandrel
