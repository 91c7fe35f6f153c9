#pragma once
// An IPv4 address and port, host byte order for the port, first octet first
// for the address bytes.
#include <array>
#include <cstdint>
#include <string>

namespace sandrel {

struct Endpoint {
  std::array<uint8_t, 4> address{};
  uint16_t port = 0;
  auto operator<=>(const Endpoint&) const = default;
  std::string ToString() const {
    return std::to_string(address[0]) + "." + std::to_string(address[1]) + "." + std::to_string(address[2]) + "." +
           std::to_string(address[3]) + ":" + std::to_string(port);
  }
};

}  // namespace sandrel
