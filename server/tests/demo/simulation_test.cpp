#include "demo/simulation.h"

#include <gtest/gtest.h>

#include "demo/demo_seed.h"
#include "demo_world.h"

namespace sandrel {
namespace {

std::vector<int32_t> Weights(Fleet& fleet) {
  std::vector<int32_t> w;
  for (const auto& d : fleet.devices.All()) w.push_back(d.weight);
  return w;
}

std::vector<int32_t> RunSteps(uint64_t seed, int steps) {
  Fleet fleet(":memory:");
  SeedDemo(fleet, 11, testing::FixedNow());
  Simulation sim(fleet, seed);
  for (int i = 0; i < steps; ++i) sim.Step(testing::FixedNow() + 5 * i);
  return Weights(fleet);
}

TEST(Simulation, SameSeedSameWorld) {
  EXPECT_EQ(RunSteps(5, 40), RunSteps(5, 40));
  EXPECT_NE(RunSteps(5, 40), RunSteps(6, 40));
}

TEST(Simulation, WeightsMoveAlarmsAndRefillsHappen) {
  Fleet fleet(":memory:");
  SeedDemo(fleet, 11, testing::FixedNow());
  const auto before = fleet.devices.All();
  Simulation sim(fleet, 5);
  SimulationStepResult total;
  for (int i = 0; i < 400; ++i) {
    const auto r = sim.Step(testing::FixedNow() + 5 * i);
    total.devicesChanged += r.devicesChanged;
    total.alarms += r.alarms;
    total.refills += r.refills;
    total.onlineToggles += r.onlineToggles;
  }
  EXPECT_GT(total.devicesChanged, 0);
  EXPECT_GT(total.alarms, 0);
  EXPECT_GT(total.refills, 0);
  EXPECT_GT(total.onlineToggles, 0);
  const auto after = fleet.devices.All();
  for (size_t i = 0; i < after.size(); ++i) {
    if (before[i].weight > 10000000) {
      EXPECT_EQ(after[i].weight, before[i].weight);  // a broken reading stays as it is
      continue;
    }
    EXPECT_GE(after[i].weight, 0);
    EXPECT_LE(after[i].weight, static_cast<int32_t>(after[i].capacity));
  }
}

}  // namespace
}  // namespace sandrel
