#pragma once
// The demo world: a big user "demo" (password "demo1234") with three
// sub-users and an ordinary user, 40 tanks around Beijing (one with a faulty
// reading), and their past made by running the world model
// (world/tank_world.h) over it: 45 days of dispensing totals and 8 days of
// weight samples every 10 minutes that agree with each other and with the
// tanks' weights now. The same seed and the same start time give the same
// world.
#include <cstdint>

#include "store/fleet.h"

namespace sandrel {

struct DemoSummary {
  int accounts = 0;
  int devices = 0;
};

// Fills an empty database; returns false and changes nothing when the
// database already holds accounts.
bool SeedDemo(Fleet& fleet, uint64_t seed, int64_t nowUnix, DemoSummary* summary = nullptr);

}  // namespace sandrel
