#pragma once
// The two date bytes of a user information record: a little-endian u16 in the
// DOS/FAT form, bits 15-9 the year since 1980, bits 8-5 the month, bits 4-0
// the day.
#include <cstdint>
#include <optional>

#include "base/calendar.h"

namespace sandrel {

// Nothing for dates outside 1980-01-01 .. 2107-12-31 or impossible days.
std::optional<uint16_t> EncodeDosDate(const CalendarDate& date);
std::optional<CalendarDate> DecodeDosDate(uint16_t value);

}  // namespace sandrel
