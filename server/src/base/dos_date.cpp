#include "base/dos_date.h"

namespace sandrel {
namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsValid(const CalendarDate& d) {
  return d.year >= 1980 && d.year <= 2107 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

}  // namespace

std::optional<uint16_t> EncodeDosDate(const CalendarDate& date) {
  if (!IsValid(date)) return std::nullopt;
  return static_cast<uint16_t>(((date.year - 1980) << 9) | (date.month << 5) | date.day);
}

std::optional<CalendarDate> DecodeDosDate(uint16_t value) {
  const CalendarDate d{1980 + (value >> 9), (value >> 5) & 0x0F, value & 0x1F};
  if (!IsValid(d)) return std::nullopt;
  return d;
}

}  // namespace sandrel
