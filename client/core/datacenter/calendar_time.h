#pragma once
// A local date and time as the application commands carry it. A date that
// cannot be determined is year, month and day 0; a time that cannot be
// determined is hour, minute and second kUnknownTimePart.
#include <cstdint>

namespace quarnel {

struct CalendarTime {
  static constexpr int kUnknownTimePart = 0xFF;

  int year = 0;
  int month = 0;
  int day = 0;
  int hour = kUnknownTimePart;
  int minute = kUnknownTimePart;
  int second = kUnknownTimePart;

  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

}  // namespace quarnel
