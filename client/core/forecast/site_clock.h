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

namespace quarnel::forecast {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const CivilDate&) const = default;
};

// The calendar date of a day number (days since 1970-01-01), proleptic Gregorian.
constexpr CivilDate CivilDateOf(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}
static_assert(CivilDateOf(0) == CivilDate{1970, 1, 1} && CivilDateOf(20513) == CivilDate{2026, 3, 1});

}  // namespace quarnel::forecast
