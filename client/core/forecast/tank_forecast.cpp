/*
 * Predicts when a tank hits its alarm weight and runs empty. ForecastTank first refuses bad
 * readings, too few days or idle tanks. It then projects three rates: the mean working day for the
 * likely time, the 80th percentile for the earliest and the 20th for the latest. TimeToUse walks
 * forward in site time, whole days where it can and site hours otherwise, weighting Sundays and
 * hour shares from the profile.
 */
#include "core/forecast/tank_forecast.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/forecast/site_clock.h"

namespace quarnel::forecast {
namespace {

constexpr double kLowestUse = 1.0;  // kg a day: below it the tank is idle

std::string ReasonTooFewDays(int seen) {
  return "用量记录不足" + std::to_string(kMinDaysSeen) + "天（已有" + std::to_string(seen) + "天）";
}

}  // namespace

// Values come by value so sorting leaves the caller's vector alone. Example:
// {12000,24000,24000,24000,36000} at p=0.8 gives at=3.2, so 24000+0.2·12000=26400.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = std::clamp(p, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  const auto low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

std::optional<int64_t> TimeToUse(int64_t now, double kg, double workdayKg, const UseProfile& profile) {
  // Nothing left to use means the moment is now; this is how a tank below its alarm weight gets an
  // alarm time of now.
  if (kg <= 0) return now;
  if (workdayKg <= 0) return std::nullopt;
  const int64_t end = now + kHorizonSeconds;
  double left = kg;
  for (int64_t t = now; t < end;) {
    const int64_t day = SiteDayOf(t);
    const double dayKg = workdayKg * (SiteWeekdayOfDay(day) == 0 ? profile.sundayFactor : 1.0);
    const int64_t midnight = SiteMidnightOf(day);
    // A day is skipped whole only from its midnight and only when it does not finish the amount.
    // Otherwise the walk goes hour by hour to find the exact second.
    if (t == midnight && dayKg < left) {  // a whole day at once
      left -= dayKg;
      t = SiteMidnightOf(day + 1);
      continue;
    }
    const int hour = SiteHourOf(t);
    const int64_t hourEnd = midnight + (hour + 1) * kHourSeconds;
    const double rate = dayKg * profile.hourShare[hour] / kHourSeconds;  // kg a second
    const double use = rate * static_cast<double>(hourEnd - t);
    // Hours with zero share have rate 0 and are passed over. The ceiling rounds up to a whole
    // second, e.g. 6000 kg at 26400 kg a day gives 19637 s.
    if (rate > 0 && use >= left) return t + static_cast<int64_t>(std::ceil(left / rate));
    left -= use;
    t = hourEnd;
  }
  return std::nullopt;
}

TankForecast ForecastTank(const TankLevel& level, const UseProfile& profile) {
  TankForecast f;
  if (level.remainingKg < 0) {
    f.missingReason = "读数异常，无法预计";
    return f;
  }
  if (profile.DaysSeen() < kMinDaysSeen || profile.workdayUses.empty()) {
    f.missingReason = ReasonTooFewDays(profile.DaysSeen());
    return f;
  }
  const auto& days = profile.workdayUses;
  const double mean = std::accumulate(days.begin(), days.end(), 0.0) / static_cast<double>(days.size());
  f.dailyUseKg = mean;
  if (mean < kLowestUse) {
    f.missingReason = "近" + std::to_string(profile.DaysSeen()) + "天没有用量";
    return f;
  }
  // The fast rate is never below the mean and the slow rate never above it, so earliest ≤ likely ≤
  // latest. A slow rate of 0 leaves latest unset.
  const double fast = std::max(mean, Percentile(days, 0.8));
  const double slow = std::min(mean, Percentile(days, 0.2));
  const auto project = [&](double kg) {
    return ForecastTime{TimeToUse(level.now, kg, mean, profile), TimeToUse(level.now, kg, fast, profile),
                        TimeToUse(level.now, kg, slow, profile)};
  };
  f.available = true;
  f.atAlarm = level.remainingKg <= level.alarmKg;
  // Below the alarm weight this amount is negative, and TimeToUse returns now.
  f.alarm = project(static_cast<double>(level.remainingKg - level.alarmKg));
  f.empty = project(static_cast<double>(level.remainingKg));
  return f;
}

}  // namespace quarnel::forecast
