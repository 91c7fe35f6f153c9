#pragma once
// The demo world: a big user "demo" (password "demo1234") with three
// sub-users and an ordinary user, about 40 tanks around Beijing, 60 days of
// dispensing totals and 7 days of weight samples every 10 minutes. The same
// seed and the same start time give the same world.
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
