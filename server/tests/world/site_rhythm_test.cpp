// The rhythm of a working day in site time, and Sundays.
#include "world/site_rhythm.h"

#include <gtest/gtest.h>

#include <ostream>

#include "world/site_time.h"
#include "world/world_fixture.h"

namespace sandrel::world {
namespace {

using testing::kWorldStart;

// Use of every hour of the site's day, over four weeks of many tanks.
std::vector<double> UseByHour(int weekday) {
  // One bin per site hour, summed over 30 tanks, 28 days and 300-second ticks.
  std::vector<double> hours(24, 0);
  for (uint64_t tank = 1; tank <= 30; ++tank) {
    // tank % 7 + 1 gives 7 site keys, so about four tanks share each site's rhythm.
    const SiteRhythm site = SiteRhythm::Of(9, tank % 7 + 1);
    const TankRhythm rhythm = TankRhythm::Of(9, tank, false);
    for (int64_t t = kWorldStart; t < kWorldStart + 28 * kSecondsPerDay; t += 300) {
      // A weekday of -1 keeps every day; otherwise 0 is Sunday, as the site time test shows.
      if (weekday >= 0 && SiteWeekday(t) != weekday) continue;
      // The bin is the hour of the site second; for example 13:30 is 48600 / 3600 = 13.
      hours[static_cast<size_t>(SiteSecondOfDay(t) / 3600)] += rhythm.UseInTick(site, t, 300);
    }
  }
  return hours;
}

struct HoursCase {
  const char* name;
  // When from is greater than to the range wraps; for example Night, 19 to 7, covers hours 19 to
  // 23 and 0 to 6.
  int from;  // site hours, [from, to), wrapping at midnight
  int to;
  double minShare;
  double maxShare;
};
void PrintTo(const HoursCase& c, std::ostream* os) { *os << c.name; }

class WorkingHours : public ::testing::TestWithParam<HoursCase> {};

TEST_P(WorkingHours, ShareOfTheDaysUse) {
  const auto hours = UseByHour(-1);
  double all = 0, part = 0;
  for (int h = 0; h < 24; ++h) {
    all += hours[static_cast<size_t>(h)];
    const bool inside = GetParam().from < GetParam().to ? h >= GetParam().from && h < GetParam().to
                                                        : h >= GetParam().from || h < GetParam().to;
    if (inside) part += hours[static_cast<size_t>(h)];
  }
  // Each case bounds its hours' share of the total use from both sides.
  EXPECT_GE(part / all, GetParam().minShare);
  EXPECT_LE(part / all, GetParam().maxShare);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkingHours,
                         ::testing::Values(HoursCase{"WorkingDay", 7, 19, 0.95, 1.0},
                                           HoursCase{"Night", 19, 7, 0.0, 0.05},
                                           HoursCase{"Morning", 7, 12, 0.38, 0.48},
                                           HoursCase{"LunchBreak", 12, 13, 0.02, 0.05},
                                           HoursCase{"SmallHours", 0, 5, 0.0, 0.02}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorkingHours, SundaysUseLessThanWorkingDays) {
  double weekdays = 0;
  for (int day = 1; day <= 6; ++day)
    for (double h : UseByHour(day)) weekdays += h;
  double sunday = 0;
  for (double h : UseByHour(0)) sunday += h;
  // Sunday's use is compared with the mean of the six working days.
  const double share = sunday / (weekdays / 6);
  EXPECT_GT(share, 0.15);
  EXPECT_LT(share, 0.55);
}

// The site clock is fixed at +08:00, so the machine's time zone has no effect on these values.
TEST(SiteTime, IsChinaStandardTimeWhateverTheMachine) {
  EXPECT_EQ(SiteSecondOfDay(kWorldStart), 0);  // 2026-06-01 00:00 +08:00
  // Eight hours before site midnight is 16:00 on the day before.
  EXPECT_EQ(SiteSecondOfDay(kWorldStart - 8 * 3600), 16 * 3600);
  EXPECT_EQ(SiteWeekday(kWorldStart), 1);       // a Monday
  EXPECT_EQ(SiteWeekday(kWorldStart - 1), 0);   // the Sunday before
  EXPECT_EQ(SiteMidnight(SiteDay(kWorldStart + 5000)), kWorldStart);
}

// A tank's daily use is a few tonnes to about 20 t on a working day.
TEST(TankRhythm, DailyUseOfAFewTonnesToTwenty) {
  // Every one of 200 keys under seed 3 must fall within 3 to 20 t.
  for (uint64_t key = 1; key <= 200; ++key) {
    const double use = TankRhythm::Of(3, key, false).dailyUseKg;
    EXPECT_GE(use, 3000);
    EXPECT_LE(use, 20000);
  }
}

}  // namespace
}  // namespace sandrel::world
