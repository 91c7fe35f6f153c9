#pragma once
// Weight series made to order for the forecast's tests: a tank drawn at a
// given use per working day, spread over the hours as a profile says.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "core/forecast/site_clock.h"
#include "core/forecast/weight_series.h"

namespace quarnel::forecast::testing {

// 2026-03-02 00:00 site time, a Monday.
inline constexpr int64_t kMonday = 1772380800;
static_assert(SiteWeekdayOfDay(SiteDayOf(kMonday)) == 1 && SiteHourOf(kMonday) == 0);

inline std::array<double, 24> FlatHours() {
  std::array<double, 24> share{};
  share.fill(1.0 / 24);
  return share;
}

inline std::array<double, 24> WorkingHours() {  // 08:00-18:00 only
  std::array<double, 24> share{};
  for (int h = 8; h < 18; ++h) share[h] = 0.1;
  return share;
}

// Samples every 10 minutes for `days` from kMonday; `dayUse(day)` kg are
// drawn on day `day` (0 = kMonday) spread by `hours`.
inline std::vector<WeightPoint> MadeSeries(double startKg, int days, const std::function<double(int)>& dayUse,
                                           const std::array<double, 24>& hours) {
  std::vector<WeightPoint> points;
  double kg = startKg;
  for (int64_t t = kMonday; t <= kMonday + days * kDaySeconds; t += 600) {
    points.push_back({t, static_cast<int32_t>(std::lround(kg))});
    const int day = static_cast<int>((t - kMonday) / kDaySeconds);
    kg -= dayUse(day) * hours[SiteHourOf(t)] / 6;
  }
  return points;
}

}  // namespace quarnel::forecast::testing
