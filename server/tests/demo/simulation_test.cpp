#include "demo/simulation.h"

#include <gtest/gtest.h>

#include "demo/demo_seed.h"
#include "demo_world.h"

namespace sandrel {
namespace {

constexpr int64_t kTenMinutes = 600;

std::vector<int32_t> Weights(Fleet& fleet) {
  std::vector<int32_t> w;
  for (const auto& d : fleet.devices.All()) w.push_back(d.weight);
  return w;
}

std::vector<int32_t> RunSteps(uint64_t seed, int steps) {
  Fleet fleet(":memory:");
  SeedDemo(fleet, seed, testing::FixedNow());
  Simulation sim(fleet, seed, testing::FixedNow());
  for (int i = 1; i <= steps; ++i) sim.Step(testing::FixedNow() + kTenMinutes * i);
  return Weights(fleet);
}

TEST(Simulation, SameSeedSameWorld) {
  EXPECT_EQ(RunSteps(5, 40), RunSteps(5, 40));
  EXPECT_NE(RunSteps(5, 40), RunSteps(6, 40));
}

// Four days in steps of ten minutes: weights move, tanks reach their alarm
// weight and are refilled, devices go offline and back, and every step
// leaves a sample of every simulated tank.
TEST(Simulation, WeightsMoveAlarmsAndRefillsHappen) {
  Fleet fleet(":memory:");
  SeedDemo(fleet, 11, testing::FixedNow());
  const auto before = fleet.devices.All();
  Simulation sim(fleet, 11, testing::FixedNow());
  SimulationStepResult total;
  const int steps = 4 * 144;
  for (int i = 1; i <= steps; ++i) {
    const auto r = sim.Step(testing::FixedNow() + kTenMinutes * i);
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
  const int64_t end = testing::FixedNow() + kTenMinutes * steps;
  for (size_t i = 0; i < after.size(); ++i) {
    if (before[i].weight > 10000000) {
      EXPECT_EQ(after[i].weight, before[i].weight);  // a broken reading stays as it is
      continue;
    }
    EXPECT_GE(after[i].weight, 0);
    EXPECT_LE(after[i].weight, static_cast<int32_t>(after[i].capacity));
    const auto samples = fleet.history.Samples(after[i].id, testing::FixedNow() + 1, end, 5000);
    EXPECT_EQ(samples.size(), static_cast<size_t>(steps)) << after[i].tankNo;
    EXPECT_EQ(samples.back().weight, after[i].weight) << after[i].tankNo;
  }
}

// A server started with a time scale steps far: a day in one step is what
// a day in many steps is.
TEST(Simulation, OneLongStepIsManyShortOnes) {
  auto run = [](int steps) {
    Fleet fleet(":memory:");
    SeedDemo(fleet, 3, testing::FixedNow());
    Simulation sim(fleet, 3, testing::FixedNow());
    for (int i = 1; i <= steps; ++i) sim.Step(testing::FixedNow() + 86400 * i / steps);
    return Weights(fleet);
  };
  EXPECT_EQ(run(1), run(96));
}

}  // namespace
}  // namespace sandrel
