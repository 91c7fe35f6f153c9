/*
 * Checks that WeightLog keeps at most one point per ten-minute slot for each device key. It also
 * checks that readings going back in time or not being weights are refused, restored points come
 * back sorted, and old points are pruned by age.
 */
#include "core/forecast/weight_log.h"

#include <gtest/gtest.h>

namespace quarnel::forecast {
namespace {

struct Reading {
  int64_t time;
  int32_t kg;
  bool kept;
};

struct LogCase {
  const char* name;
  std::vector<Reading> readings;
};

class WeightLogSlots : public ::testing::TestWithParam<LogCase> {};

TEST_P(WeightLogSlots, KeepsOnePointPerTenMinutes) {
  WeightLog log;
  std::vector<WeightPoint> kept;
  for (const Reading& r : GetParam().readings) {
    // Note reports whether the reading was kept, and the test rebuilds the expected points from
    // those answers.
    EXPECT_EQ(log.Note("86 10 5B 6D A9 56 00 01", r.time, r.kg), r.kept) << r.time;
    if (r.kept) kept.push_back({r.time, r.kg});
  }
  EXPECT_EQ(log.Points("86 10 5B 6D A9 56 00 01"), kept);
}

// At 2 s intervals, 6002 and 6598 share the slot of 6000 and are refused, while 6600 starts the
// next slot. A reading at 6000 after 9000 is older and refused, and −1 is not a weight.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeightLogSlots,
    ::testing::Values(LogCase{"every_two_seconds", {{6000, 900, true}, {6002, 898, false}, {6598, 850, false}, {6600, 849, true}}},
                      LogCase{"gap", {{6000, 900, true}, {9000, 700, true}}},
                      LogCase{"clock_went_back", {{9000, 700, true}, {6000, 900, false}}},
                      LogCase{"not_a_weight", {{6000, -1, false}, {6100, 800, true}}}),
    [](const auto& info) { return info.param.name; });

TEST(WeightLog, RestoresInOrderAndPrunesAfterThirtyDays) {
  WeightLog log;
  log.Restore("A", {1200, 5});
  log.Restore("A", {600, 6});
  // 700 shares the slot of 600, so the first restored point stays.
  log.Restore("A", {700, 9});  // same slot as 600: the stored one stays
  EXPECT_EQ(log.Points("A"), (std::vector<WeightPoint>{{600, 6}, {1200, 5}}));
  // 1300 falls in the slot already filled by the point at 1200.
  EXPECT_FALSE(log.Note("A", 1300, 4));  // the restored slot is taken
  // At exactly kKeptSeconds past 1200 the 1200 point survives while 600 goes; one second later it
  // goes too.
  log.Prune(1200 + WeightLog::kKeptSeconds);
  EXPECT_EQ(log.Points("A"), (std::vector<WeightPoint>{{1200, 5}}));
  log.Prune(1201 + WeightLog::kKeptSeconds);
  EXPECT_TRUE(log.Points("A").empty());
}

}  // namespace
}  // namespace quarnel::forecast
