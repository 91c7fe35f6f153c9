#include "core/datacenter/server_address.h"

#include <cctype>
#include <cstdint>

namespace quarnel {

namespace {

// Reads like the C library's decimal conversion, but never overflows: only
// the low 8 bits of the value are kept.
uint8_t LeadingDecimalLow8(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = (value * 10 + static_cast<uint32_t>(text[i] - '0')) & 0xFFu;
  if (negative) value = (0u - value) & 0xFFu;
  return static_cast<uint8_t>(value);
}

}  // namespace

std::array<uint8_t, 4> ParseServerAddress(std::string_view text) {
  std::array<uint8_t, 4> bytes{};
  std::string_view rest = text;
  for (int k = 0; k < 3; ++k) {
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos) continue;  // byte k stays 0
    bytes[k] = LeadingDecimalLow8(rest.substr(0, dot));
    rest = rest.substr(dot + 1);
  }
  bytes[3] = LeadingDecimalLow8(rest);
  return bytes;
}

std::string ServerText(const std::array<uint8_t, 4>& address, int port) {
  return std::to_string(address[0]) + "." + std::to_string(address[1]) + "." + std::to_string(address[2]) + "." +
         std::to_string(address[3]) + ":" + std::to_string(port);
}

}  // namespace quarnel
