#pragma once
// Calendar dates: the local date of a Unix time, and day numbers (days since
// 1970-01-01) for daily totals.
#include <cstdint>

namespace sandrel {

struct CalendarDate {
  int year;
  int month;
  int day;
  bool operator==(const CalendarDate&) const = default;
};

// The local calendar date of a Unix time.
CalendarDate LocalDateOf(int64_t unixSeconds);
// The Unix time of a local calendar date's midnight (its first second).
int64_t LocalMidnightOf(const CalendarDate& date);

// Days since 1970-01-01 of a calendar date, and back (proleptic Gregorian).
int64_t DayNumber(const CalendarDate& date);
CalendarDate DateOfDayNumber(int64_t day);

}  // namespace sandrel
