/*
 * Drives ForecastTank through parameterised cases whose every ForecastTime is worked out by hand
 * and compared exactly. It also drives cases that must yield no forecast with a given reason.
 * ProfileOf builds a UseProfile from working-day uses with flat hours and a Sunday factor of 1
 * unless told otherwise.
 */
#include "core/forecast/tank_forecast.h"

#include <gtest/gtest.h>

#include "made_series.h"

namespace quarnel::forecast {
namespace {

using testing::kMonday;

constexpr int64_t kH = 3600;
// Stands for a time beyond the horizon in the expected values.
constexpr std::optional<int64_t> kBeyond = std::nullopt;

UseProfile ProfileOf(std::vector<double> workdays, std::array<double, 24> hours = testing::FlatHours(),
                     double sundayFactor = 1) {
  UseProfile p;
  p.workdayUses = std::move(workdays);
  p.hourShare = hours;
  p.sundayFactor = sundayFactor;
  return p;
}

struct ForecastCase {
  const char* name;
  // Brace order is {now, remaining, alarm, capacity}.
  TankLevel level;
  UseProfile profile;
  ForecastTime alarm;
  ForecastTime empty;
};

class Forecast : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(Forecast, ProjectsTheUsualUse) {
  const ForecastCase& c = GetParam();
  const TankForecast f = ForecastTank(c.level, c.profile);
  // Stops before comparing times and prints the reason when no forecast was made.
  ASSERT_TRUE(f.available) << f.missingReason;
  EXPECT_EQ(f.alarm, c.alarm);
  EXPECT_EQ(f.empty, c.empty);
}

// Traces: "constant" draws 1000 kg an hour, so 6000 kg to the alarm takes 6 h. For "range", sorted
// {12,24,24,24,36} t gives 26.4 t and 21.6 t, so 6000 kg takes 19637 s, 21600 s and 24000 s. In
// "idle_days" the mean is 21600, so the likely time is 24000 s, and the fast rate of 36000 takes 4
// h. "sunday" starts Sunday midnight, spends 12000 of 18000 there, then needs 6 h of Monday.
// "at_alarm" has 3000 ≤ 4000, so the alarm is now.
INSTANTIATE_TEST_SUITE_P(
    Cases, Forecast,
    ::testing::Values(
        // 24 t a day, flat: 1 t an hour.
        ForecastCase{"constant", {kMonday, 10000, 4000, 30000}, ProfileOf({24000, 24000, 24000, 24000}),
                     {kMonday + 6 * kH, kMonday + 6 * kH, kMonday + 6 * kH},
                     {kMonday + 10 * kH, kMonday + 10 * kH, kMonday + 10 * kH}},
        // Mean 24 t; 80th percentile 26.4 t, 20th 21.6 t.
        ForecastCase{"range", {kMonday, 6000, 0, 30000}, ProfileOf({12000, 24000, 36000, 24000, 24000}),
                     {kMonday + 21600, kMonday + 19637, kMonday + 24000},
                     {kMonday + 21600, kMonday + 19637, kMonday + 24000}},
        // Idle days make the 20th percentile 0: the latest time is open.
        ForecastCase{"idle_days", {kMonday, 6000, 0, 30000}, ProfileOf({0, 0, 0, 0, 36000, 36000, 36000, 36000, 36000, 36000}),
                     {kMonday + 24000, kMonday + 4 * kH, kBeyond},
                     {kMonday + 24000, kMonday + 4 * kH, kBeyond}},
        // 1 t an hour from 08:00 to 18:00 only.
        ForecastCase{"working_hours", {kMonday, 5000, 0, 30000}, ProfileOf({10000, 10000, 10000}, testing::WorkingHours()),
                     {kMonday + 13 * kH, kMonday + 13 * kH, kMonday + 13 * kH},
                     {kMonday + 13 * kH, kMonday + 13 * kH, kMonday + 13 * kH}},
        // A Sunday at half: 12 t on Sunday, then 6 h of Monday.
        ForecastCase{"sunday", {kMonday - 86400, 18000, 0, 30000}, ProfileOf({24000, 24000, 24000}, testing::FlatHours(), 0.5),
                     {kMonday + 6 * kH, kMonday + 6 * kH, kMonday + 6 * kH},
                     {kMonday + 6 * kH, kMonday + 6 * kH, kMonday + 6 * kH}},
        // Below the alarm weight already: the alarm time is now.
        ForecastCase{"at_alarm", {kMonday, 3000, 4000, 30000}, ProfileOf({24000, 24000, 24000}),
                     {kMonday, kMonday, kMonday},
                     {kMonday + 3 * kH, kMonday + 3 * kH, kMonday + 3 * kH}},
        // 10 kg a day empties 10 t in 1000 days: past the horizon.
        ForecastCase{"beyond_horizon", {kMonday, 10000, 9000, 30000}, ProfileOf({10, 10, 10}),
                     {kBeyond, kBeyond, kBeyond},
                     {kBeyond, kBeyond, kBeyond}}),
    [](const auto& info) { return info.param.name; });

// remaining is the reading, and workdays and sundays fill the profile's two lists.
struct MissingCase {
  const char* name;
  int32_t remaining;
  std::vector<double> workdays;
  std::vector<double> sundays;
  std::string reason;
};

class NoForecast : public ::testing::TestWithParam<MissingCase> {};

TEST_P(NoForecast, SaysWhy) {
  const MissingCase& c = GetParam();
  UseProfile p = ProfileOf(c.workdays);
  p.sundayUses = c.sundays;
  // Alarm weight 1000 kg and capacity 30000 kg; neither is reached, since each case fails earlier.
  const TankForecast f = ForecastTank({kMonday, c.remaining, 1000, 30000}, p);
  EXPECT_FALSE(f.available);
  EXPECT_EQ(f.missingReason, c.reason);
  // A refused forecast keeps the default ForecastTime with every moment unset.
  EXPECT_EQ(f.alarm, ForecastTime{});
}

// The expected texts count Sundays in the days seen: "two_days" is one working day plus one
// Sunday. "only_sundays" has three days but no working day, so the too-few reason still appears.
// "idle" has five days with a mean of 0, below the 1 kg limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoForecast,
    ::testing::Values(MissingCase{"reading_not_a_weight", -1, {9000, 9000, 9000}, {}, "读数异常，无法预计"},
                      MissingCase{"no_days", 9000, {}, {}, "用量记录不足3天（已有0天）"},
                      MissingCase{"two_days", 9000, {9000}, {4000}, "用量记录不足3天（已有2天）"},
                      MissingCase{"only_sundays", 9000, {}, {4000, 4000, 4000}, "用量记录不足3天（已有3天）"},
                      MissingCase{"idle", 9000, {0, 0, 0, 0}, {0}, "近5天没有用量"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quarnel::forecast
