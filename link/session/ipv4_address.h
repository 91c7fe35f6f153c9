#pragma once
// An IPv4 address as its four octets, first octet first (the wire order).
#include <array>
#include <cstdint>

namespace pelmark {

struct Ipv4Address {
  std::array<uint8_t, 4> octets{};

  bool IsZero() const { return octets == std::array<uint8_t, 4>{}; }
  bool operator==(const Ipv4Address&) const = default;

  static Ipv4Address FromBytes(const uint8_t* four) {
    Ipv4Address a;
    if (four) a.octets = {four[0], four[1], four[2], four[3]};
    return a;
  }
};

}  // namespace pelmark
