#include "wire/wire_time.h"

#include <ctime>

#include "base/dos_date.h"
#include "protocol/wire_timestamp.h"

namespace sandrel {

void WriteWireTime(uint8_t* dst, int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm local {};
  localtime_r(&t, &local);
  pelmark::WireTimestamp stamp;
  stamp.year = static_cast<uint16_t>(local.tm_year + 1900);
  stamp.month = static_cast<uint8_t>(local.tm_mon + 1);
  stamp.day = static_cast<uint8_t>(local.tm_mday);
  stamp.hour = static_cast<uint8_t>(local.tm_hour);
  stamp.minute = static_cast<uint8_t>(local.tm_min);
  stamp.second = static_cast<uint8_t>(local.tm_sec);
  stamp.Write(dst);
}

std::optional<int64_t> ReadWireTime(const uint8_t* src, RangeEnd end) {
  const pelmark::WireTimestamp stamp = pelmark::WireTimestamp::Parse(src);
  // The date must be a real one; the range check of the DOS form is wide enough.
  if (!EncodeDosDate({stamp.year, stamp.month, stamp.day})) return std::nullopt;
  int hour = stamp.hour, minute = stamp.minute, second = stamp.second;
  if (stamp.TimeOfDayUnknown()) {
    hour = end == RangeEnd::kStart ? 0 : 23;
    minute = second = end == RangeEnd::kStart ? 0 : 59;
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  struct tm local {};
  local.tm_year = stamp.year - 1900;
  local.tm_mon = stamp.month - 1;
  local.tm_mday = stamp.day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const time_t t = mktime(&local);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace sandrel
