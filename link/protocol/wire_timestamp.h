#pragma once
// The 8-byte timestamp of the application commands: u16 year, then one byte
// each for month, day, hour, minute, second, then a zero byte. Local time.
#include <cstdint>

#include "protocol/byte_order.h"

namespace pelmark {

struct WireTimestamp {
  static constexpr int kSize = 8;
  // A part that cannot be determined goes out as this value.
  static constexpr uint8_t kUnknownTimePart = 0xFF;

  uint16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;

  // A timestamp whose date and time are both unknown.
  static WireTimestamp Unknown() {
    WireTimestamp t;
    t.hour = t.minute = t.second = kUnknownTimePart;
    return t;
  }

  bool TimeOfDayUnknown() const {
    return hour == kUnknownTimePart || minute == kUnknownTimePart || second == kUnknownTimePart;
  }

  void Write(uint8_t* p) const {
    PutU16(p, year);
    p[2] = month;
    p[3] = day;
    p[4] = hour;
    p[5] = minute;
    p[6] = second;
    p[7] = 0;
  }

  static WireTimestamp Parse(const uint8_t* p) {
    WireTimestamp t;
    t.year = GetU16(p);
    t.month = p[2];
    t.day = p[3];
    t.hour = p[4];
    t.minute = p[5];
    t.second = p[6];
    return t;
  }

  bool operator==(const WireTimestamp&) const = default;
};

}  // namespace pelmark
