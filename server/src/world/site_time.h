#pragma once
// The sites' clock: China Standard Time, UTC+8 all year (no daylight saving
// time), whatever the machine's time zone.
#include <cstdint>

namespace sandrel::world {

inline constexpr int64_t kSiteUtcOffsetSeconds = 8 * 3600;
inline constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 in site time (negative before it).
constexpr int64_t SiteDay(int64_t unixSeconds) {
  const int64_t t = unixSeconds + kSiteUtcOffsetSeconds;
  return t >= 0 ? t / kSecondsPerDay : -((-t + kSecondsPerDay - 1) / kSecondsPerDay);
}

// Seconds since the site's midnight.
constexpr int64_t SiteSecondOfDay(int64_t unixSeconds) {
  return unixSeconds + kSiteUtcOffsetSeconds - SiteDay(unixSeconds) * kSecondsPerDay;
}

// 0 Sunday .. 6 Saturday (1970-01-01 was a Thursday).
constexpr int SiteWeekday(int64_t unixSeconds) {
  const int64_t w = (SiteDay(unixSeconds) + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

// The Unix time of a site day's midnight.
constexpr int64_t SiteMidnight(int64_t siteDay) { return siteDay * kSecondsPerDay - kSiteUtcOffsetSeconds; }

}  // namespace sandrel::world
