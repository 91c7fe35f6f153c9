#pragma once
// The tanks' clock: the sites work by China Standard Time (UTC+8, no
// daylight saving time), whatever the time zone of the operator's computer.
#include <cstdint>

namespace quarnel::forecast {

inline constexpr int64_t kSiteUtcOffset = 8 * 3600;
inline constexpr int64_t kDaySeconds = 86400;
inline constexpr int64_t kHourSeconds = 3600;

// Days since 1970-01-01 in site time.
constexpr int64_t SiteDayOf(int64_t unixSeconds) {
  const int64_t t = unixSeconds + kSiteUtcOffset;
  return t >= 0 ? t / kDaySeconds : -((-t + kDaySeconds - 1) / kDaySeconds);
}
constexpr int64_t SiteMidnightOf(int64_t siteDay) { return siteDay * kDaySeconds - kSiteUtcOffset; }
constexpr int SiteHourOf(int64_t unixSeconds) {
  return static_cast<int>((unixSeconds - SiteMidnightOf(SiteDayOf(unixSeconds))) / kHourSeconds);
}
// 0 Sunday .. 6 Saturday (1970-01-01 was a Thursday).
constexpr int SiteWeekdayOfDay(int64_t siteDay) {
  const int64_t w = (siteDay + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

}  // namespace quarnel::forecast
