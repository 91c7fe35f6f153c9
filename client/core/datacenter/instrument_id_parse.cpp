#include "core/datacenter/instrument_id_parse.h"

namespace quarnel {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

InstrumentId InstrumentIdFromBytes(const uint8_t* bytes) {
  InstrumentId id{};
  for (size_t i = 0; i < id.size(); ++i) id[i] = bytes[i];
  return id;
}

InstrumentId ParseInstrumentId(std::string_view text) {
  InstrumentId id{};
  for (size_t k = 0; k < id.size(); ++k) {
    const size_t at = 3 * k;
    int value = 0;
    for (size_t i = at; i < at + 2 && i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) break;
      value = value * 16 + digit;
    }
    id[k] = static_cast<uint8_t>(value);
  }
  return id;
}

}  // namespace quarnel
