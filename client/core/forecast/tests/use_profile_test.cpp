#include "core/forecast/use_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "made_series.h"

namespace quarnel::forecast {
namespace {

using testing::FlatHours;
using testing::kMonday;
using testing::MadeSeries;
using testing::WorkingHours;

constexpr int kDays = 14;
constexpr int64_t kNow = kMonday + kDays * kDaySeconds + 3600;

struct ProfileCase {
  const char* name;
  std::function<UseHistory()> history;
  double meanWorkday;      // kg
  double meanTolerance;    // share of meanWorkday
  int zeroDays;            // working days seen with no use
  double shareAt10;        // hourShare[10]
  double shareAt3;         // hourShare[3]
  double sundayFactor;
};

class LearnedProfile : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(LearnedProfile, LearnsTheUseOfAMadeSeries) {
  const ProfileCase& c = GetParam();
  const UseProfile p = LearnUseProfile(c.history(), 300000, kNow);
  ASSERT_FALSE(p.workdayUses.empty());
  const double mean = std::accumulate(p.workdayUses.begin(), p.workdayUses.end(), 0.0) / p.workdayUses.size();
  EXPECT_NEAR(mean, c.meanWorkday, c.meanWorkday * c.meanTolerance);
  EXPECT_EQ(std::count_if(p.workdayUses.begin(), p.workdayUses.end(), [](double kg) { return kg < 1; }), c.zeroDays);
  EXPECT_NEAR(p.hourShare[10], c.shareAt10, 0.01);
  EXPECT_NEAR(p.hourShare[3], c.shareAt3, 0.005);
  EXPECT_NEAR(p.sundayFactor, c.sundayFactor, 0.05);
  EXPECT_NEAR(std::accumulate(p.hourShare.begin(), p.hourShare.end(), 0.0), 1.0, 1e-9);
}

UseHistory Weights(std::vector<WeightPoint> points) { return {std::move(points), {}}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, LearnedProfile,
    ::testing::Values(
        ProfileCase{"constant_use", [] { return Weights(MadeSeries(200000, kDays, [](int) { return 6000.0; }, FlatHours())); },
                    6000, 0.02, 0, 1.0 / 24, 1.0 / 24, 1},
        ProfileCase{"working_day",
                    [] { return Weights(MadeSeries(200000, kDays, [](int) { return 10000.0; }, WorkingHours())); },
                    10000, 0.02, 0, 0.1, 0, 1},
        // The site paused the first week: six working days with nothing used.
        ProfileCase{"idle_week",
                    [] { return Weights(MadeSeries(200000, kDays, [](int d) { return d < 7 ? 0.0 : 8000.0; }, WorkingHours())); },
                    4000, 0.02, 6, 0.1, 0, 1},
        // Thursday to Saturday the reading stuck, then caught up at once: the
        // drop counts for those days and not for the hour it showed in.
        ProfileCase{"stuck_reading",
                    [] {
                      auto points = MadeSeries(200000, kDays, [](int) { return 12000.0; }, WorkingHours());
                      for (auto& p : points)
                        if (p.time >= kMonday + 3 * kDaySeconds && p.time < kMonday + 6 * kDaySeconds)
                          p.kg = points[3 * 144 - 1].kg;
                      return Weights(points);
                    },
                    12000, 0.03, 0, 0.1, 0, 1},
        // A refill is not use.
        ProfileCase{"refilled",
                    [] {
                      auto points = MadeSeries(200000, kDays, [](int) { return 10000.0; }, WorkingHours());
                      for (auto& p : points)
                        if (p.time >= kMonday + 5 * kDaySeconds + 5 * 3600) p.kg += 25000;
                      return Weights(points);
                    },
                    10000, 0.02, 0, 0.1, 0, 1},
        // Only the server's totals, Sundays at half: the usual working day's hours.
        ProfileCase{"dispensing_only",
                    [] {
                      UseHistory h;
                      for (int64_t day = SiteDayOf(kNow) - 45; day < SiteDayOf(kNow); ++day)
                        h.dispensed.push_back({day, SiteWeekdayOfDay(day) == 0 ? 3000.0 : 6000.0});
                      return h;
                    },
                    6000, 0.001, 0, UsualHourShare()[10], UsualHourShare()[3], 0.5}),
    [](const auto& info) { return info.param.name; });

TEST(LearnedProfile, LeavesOutTodayAndDaysTheWeightsBarelyCover) {
  // Two days of samples with the program closed for half of the second.
  auto points = MadeSeries(50000, 2, [](int) { return 6000.0; }, FlatHours());
  std::erase_if(points, [](const WeightPoint& p) { return p.time > kMonday + 30 * 3600 && p.time < kMonday + 42 * 3600; });
  const UseProfile p = LearnUseProfile(Weights(points), 60000, kMonday + 2 * kDaySeconds + 600);
  ASSERT_EQ(p.workdayUses.size(), 1u);
  EXPECT_NEAR(p.workdayUses[0], 6000, 60);
  // Today is not a whole day yet.
  EXPECT_EQ(LearnUseProfile(Weights(points), 60000, kMonday + kDaySeconds - 1).DaysSeen(), 0);
}

}  // namespace
}  // namespace quarnel::forecast
