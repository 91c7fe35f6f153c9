#include "core/store/device_time.h"

#include <cstdio>
#include <ctime>

namespace quarnel {
namespace {

bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

LocalSeconds MakeLocalTime(int year, unsigned month, unsigned day, int hour, int minute,
                           int second) {
  using namespace std::chrono;
  const local_days date{std::chrono::year{year} / std::chrono::month{month} /
                        std::chrono::day{day}};
  return date + hours{hour} + minutes{minute} + seconds{second};
}

LocalSeconds DeviceTime::Origin() { return MakeLocalTime(1899, 12, 30, 0, 0, 0); }

LocalSeconds SystemLocalTime(uint32_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  tm parts{};
  if (!localtime_r(&t, &parts)) return LocalSeconds{std::chrono::seconds{t}};
  return MakeLocalTime(parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                       static_cast<unsigned>(parts.tm_mday), parts.tm_hour, parts.tm_min,
                       parts.tm_sec);
}

std::string FormatDeviceTime(LocalSeconds value) {
  using namespace std::chrono;
  const local_days date = floor<days>(value);
  const year_month_day ymd{date};
  const hh_mm_ss<seconds> clock{value - date};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<LocalSeconds> ParseDeviceTime(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
      !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
      !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return MakeLocalTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute,
                       second);
}

}  // namespace quarnel
