#pragma once
// The wire timestamp of the application commands (protocol/wire_timestamp.h)
// to and from Unix time, read as local time.
#include <cstdint>
#include <optional>

namespace sandrel {

void WriteWireTime(uint8_t* dst, int64_t unixSeconds);

// Which end of a range an undetermined time of day stands for:
// WireTimestamp::kUnknownTimePart in the hour, minute or second reads as the start (00:00:00) or the end (23:59:59)
// of the day. A date that cannot be determined (year, month or day 0, or an
// impossible date) gives nothing.
enum class RangeEnd { kStart, kEnd };
std::optional<int64_t> ReadWireTime(const uint8_t* src, RangeEnd end);

}  // namespace sandrel
