#pragma once
// Instrument IDs: 8 raw bytes; requests composed from the text form
// "%02X %02X %02X %02X %02X %02X %02X %02X" read it back with ParseInstrumentId.
#include <array>
#include <cstdint>
#include <string_view>

namespace quarnel {

using InstrumentId = std::array<uint8_t, 8>;

InstrumentId InstrumentIdFromBytes(const uint8_t* bytes);

// Byte k is the value of the leading hexadecimal digits of the two
// characters at offset 3k; 0 when there are none or the text is too short.
InstrumentId ParseInstrumentId(std::string_view text);

}  // namespace quarnel
