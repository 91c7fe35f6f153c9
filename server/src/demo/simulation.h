#pragma once
// The demo world in motion: each step draws material from online tanks,
// refills tanks that run low, raises a low-material event when a tank falls
// to its alarm weight, and now and then takes a device offline or back
// online. Every change bumps the device's stamp and leaves device records.
// Deterministic for a seed and a sequence of step times.
#include <cstdint>
#include <map>

#include "base/seeded_random.h"
#include "store/fleet.h"

namespace sandrel {

struct SimulationStepResult {
  int devicesChanged = 0;
  int refills = 0;
  int alarms = 0;
  int onlineToggles = 0;
};

class Simulation {
 public:
  Simulation(Fleet& fleet, uint64_t seed) : fleet_(fleet), rng_(seed ^ 0x51D0C0DEULL) {}
  SimulationStepResult Step(int64_t nowUnix);

 private:
  Fleet& fleet_;
  SeededRandom rng_;
  uint16_t eventNumber_ = 1;
  std::map<int64_t, int64_t> lastSampleAt_;
};

}  // namespace sandrel
