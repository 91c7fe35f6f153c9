#include "core/store/instrument_id.h"
#include "protocol/record_layouts.h"

namespace quarnel {

std::string InstrumentIdText(const uint8_t* id8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(kInstrumentIdTextSize);
  for (size_t k = 0; k < pelmark::kInstrumentIdSize; ++k) {
    if (k) text.push_back(' ');
    text.push_back(kHex[id8[k] >> 4]);
    text.push_back(kHex[id8[k] & 0x0F]);
  }
  return text;
}

}  // namespace quarnel
