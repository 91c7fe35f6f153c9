#include "wire_time.h"

#include <ctime>

#include "codec/byte_order.h"
#include "dos_date.h"

namespace sandrel {

void WriteWireTime(uint8_t* dst, int64_t unixSeconds) {
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm local {};
  localtime_r(&t, &local);
  pelmark::PutU16(dst, static_cast<uint16_t>(local.tm_year + 1900));
  dst[2] = static_cast<uint8_t>(local.tm_mon + 1);
  dst[3] = static_cast<uint8_t>(local.tm_mday);
  dst[4] = static_cast<uint8_t>(local.tm_hour);
  dst[5] = static_cast<uint8_t>(local.tm_min);
  dst[6] = static_cast<uint8_t>(local.tm_sec);
  dst[7] = 0;
}

std::optional<int64_t> ReadWireTime(const uint8_t* src, RangeEnd end) {
  const int year = pelmark::GetU16(src);
  const int month = src[2];
  const int day = src[3];
  // The date must be a real one; the range check of the DOS form is wide enough.
  if (!EncodeDosDate({year, month, day})) return std::nullopt;
  const bool unknownTime = src[4] == kUnknownTimePart || src[5] == kUnknownTimePart || src[6] == kUnknownTimePart;
  int hour = src[4], minute = src[5], second = src[6];
  if (unknownTime) {
    hour = end == RangeEnd::kStart ? 0 : 23;
    minute = second = end == RangeEnd::kStart ? 0 : 59;
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  struct tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  const time_t t = mktime(&local);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace sandrel
