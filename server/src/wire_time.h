#pragma once
// The 8-byte timestamp of the application commands: u16 year, then one byte
// each for month, day, hour, minute, second, then a zero byte. Local time.
#include <cstdint>
#include <optional>

namespace sandrel {

inline constexpr int kWireTimeSize = 8;
inline constexpr uint8_t kUnknownTimePart = 0xFF;

void WriteWireTime(uint8_t* dst, int64_t unixSeconds);

// Which end of a range an undetermined time of day stands for: 0xFF in the
// hour, minute or second reads as the start (00:00:00) or the end (23:59:59)
// of the day. A date that cannot be determined (year, month or day 0, or an
// impossible date) gives nothing.
enum class RangeEnd { kStart, kEnd };
std::optional<int64_t> ReadWireTime(const uint8_t* src, RangeEnd end);

}  // namespace sandrel
