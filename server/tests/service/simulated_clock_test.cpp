#include "service/simulated_clock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace sandrel {
namespace {

struct ClockCase {
  const char* name;
  int64_t scale;
  int64_t realElapsedMs;
  int64_t simulatedElapsed;  // seconds
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class TimeScale : public ::testing::TestWithParam<ClockCase> {};

// The clock starts at the real time and runs `scale` times faster from there.
TEST_P(TimeScale, RunsScaleTimesFasterFromTheStart) {
  int64_t realMs = 1'781'512'800'250;  // a quarter second past a whole second
  const SimulatedClock clock([&] { return realMs; }, GetParam().scale);
  EXPECT_EQ(clock.Now(), 1'781'512'800);
  realMs += GetParam().realElapsedMs;
  EXPECT_EQ(clock.Now(), 1'781'512'800 + GetParam().simulatedElapsed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeScale,
                         ::testing::Values(ClockCase{"RealTime", 1, 5'000, 5}, ClockCase{"RealTimeBelowASecond", 1, 700, 0},
                                           ClockCase{"AMinuteASecond", 60, 1'000, 60},
                                           ClockCase{"AnHourASecond", 3600, 2'500, 9000},
                                           ClockCase{"Largest", 10000, 8'640, 86'400},
                                           ClockCase{"ShortRealStep", 10000, 1, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A chosen start: the clock begins there, whatever the real time, and runs
// `scale` times faster from the moment it was made.
TEST(SimulatedClock, StartsAtAChosenMoment) {
  int64_t realMs = 1'781'512'800'250;
  const int64_t monday6am = 1'772'402'400;  // 2026-03-02 06:00 China Standard Time
  const SimulatedClock clock([&] { return realMs; }, 60, monday6am);
  EXPECT_EQ(clock.Now(), monday6am);
  realMs += 90'000;
  EXPECT_EQ(clock.Now(), monday6am + 90 * 60);
}

}  // namespace
}  // namespace sandrel
