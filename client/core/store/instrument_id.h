#pragma once
// Text form of an 8-byte instrument ID: "%02X %02X %02X %02X %02X %02X %02X %02X".
#include <cstdint>
#include <string>

namespace quarnel {

inline constexpr size_t kInstrumentIdTextSize = 23;

std::string InstrumentIdText(const uint8_t* id8);

}  // namespace quarnel
