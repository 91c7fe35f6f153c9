// What the recorder keeps agrees with itself: a day's samples, its refills
// and its dispensed total tell the same story.
#include "world/history_recorder.h"

#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace sandrel::world {
namespace {

using testing::DemoLikeTanks;
using testing::kWorldStart;

class Recorder : public ::testing::TestWithParam<uint64_t> {};

// For every whole day: the weight at its start minus the weight at its end,
// plus what trucks brought, is what was dispensed.
TEST_P(Recorder, SamplesRefillsAndDailyTotalsAgree) {
  TankWorld w(GetParam(), DemoLikeTanks(12, 2), kWorldStart);
  HistoryRecorder recorder(w, {600, kWorldStart, SiteDayOfChange});
  const int days = 20;
  w.AdvanceTo(kWorldStart + days * kSecondsPerDay + 4321, &recorder);
  recorder.SampleUpTo(w.Now());
  for (size_t tank = 0; tank < w.TankCount(); ++tank) {
    const auto& samples = recorder.Samples(tank);
    ASSERT_GE(samples.size(), static_cast<size_t>(days * 144 + 1));
    EXPECT_EQ(samples.back().weightKg, w.Tank(tank).reportedKg);
    for (int d = 0; d < days; ++d) {
      const int64_t day = SiteDay(kWorldStart) + d;
      const auto& first = samples[static_cast<size_t>(d * 144)];
      const auto& last = samples[static_cast<size_t>((d + 1) * 144)];
      ASSERT_EQ(first.time, SiteMidnight(day));
      ASSERT_EQ(last.time, SiteMidnight(day + 1));
      int64_t refilled = 0;
      for (const auto& e : recorder.Events())
        if (e.tank == tank && e.kind == TankEventKind::kRefilled && SiteDayOfChange(e.time) == day) refilled += e.amountKg;
      const auto found = recorder.DispensedByDay(tank).find(day);
      const int64_t dispensed = found == recorder.DispensedByDay(tank).end() ? 0 : found->second;
      EXPECT_EQ(first.weightKg - last.weightKg + refilled, dispensed) << "tank " << tank << " day " << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Recorder, ::testing::Values(1, 7, 42));

TEST(Recorder, SamplesStandOnMultiplesOfTheirSpacingFromTheirStart) {
  TankWorld w(1, DemoLikeTanks(2, 1), kWorldStart + 17);
  HistoryRecorder recorder(w, {600, kWorldStart + 3000, SiteDayOfChange});
  w.AdvanceTo(kWorldStart + 7200, &recorder);
  recorder.SampleUpTo(kWorldStart + 7200);
  const auto& samples = recorder.Samples(0);
  ASSERT_EQ(samples.size(), 8u);  // 3000, 3600, ... 7200
  EXPECT_EQ(samples.front().time, kWorldStart + 3000);
  EXPECT_EQ(samples.back().time, kWorldStart + 7200);
}

}  // namespace
}  // namespace sandrel::world
