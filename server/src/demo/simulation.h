#pragma once
// The demo world in motion: each step runs the world model
// (world/tank_world.h) from the last step to now and writes what happened:
// tanks' weights and online states (a change bumps the device's stamp, so
// the client's device poll receives it), the day's dispensing totals, a
// weight sample at every ten minutes, and device records for alarms, refills
// and devices going offline or online. The world starts from the database at
// `start` with the same seed as the seeded past, so its sites keep their
// rhythm. Deterministic for a seed, a start and a sequence of step times.
#include <cstdint>
#include <map>

#include "store/fleet.h"
#include "world/tank_world.h"

namespace sandrel {

struct SimulationStepResult {
  int devicesChanged = 0;
  int refills = 0;
  int alarms = 0;
  int onlineToggles = 0;
};

class Simulation {
 public:
  Simulation(Fleet& fleet, uint64_t seed, int64_t start);
  SimulationStepResult Step(int64_t nowUnix);

 private:
  // Tanks added since, and alarm weights moved by the operator.
  void FollowDevices(const std::vector<Device>& devices);

  Fleet& fleet_;
  std::vector<int64_t> deviceOf_;     // the world's tank to its device id
  std::map<int64_t, size_t> tankOf_;  // and back
  world::TankWorld world_;
  uint16_t eventNumber_ = 1;
};

}  // namespace sandrel
