#pragma once
// The two date bytes of a user information record: a little-endian u16 in the
// DOS/FAT form, bits 15-9 the year since 1980, bits 8-5 the month, bits 4-0
// the day.
#include <cstdint>
#include <optional>

namespace sandrel {

struct CalendarDate {
  int year;
  int month;
  int day;
  bool operator==(const CalendarDate&) const = default;
};

// Nothing for dates outside 1980-01-01 .. 2107-12-31 or impossible days.
std::optional<uint16_t> EncodeDosDate(const CalendarDate& date);
std::optional<CalendarDate> DecodeDosDate(uint16_t value);

// The local calendar date of a Unix time.
CalendarDate LocalDateOf(int64_t unixSeconds);

}  // namespace sandrel

namespace sandrel {

// Days since 1970-01-01 of a calendar date, and back (proleptic Gregorian).
int64_t DayNumber(const CalendarDate& date);
CalendarDate DateOfDayNumber(int64_t day);

}  // namespace sandrel
