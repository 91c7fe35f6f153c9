#pragma once
// One sender's reassembly state: the datagrams from one address and port are
// concatenated here until whole frames can be cut out of them.
#include <cstdint>
#include <memory>

#include "session/ipv4_address.h"

namespace pelmark {

struct PeerSlot {
  Ipv4Address address;  // 0.0.0.0 marks a free slot
  uint16_t port = 0;    // host order
  int buffered = 0;
  std::unique_ptr<uint8_t[]> buffer;  // allocated on the first datagram
  uint32_t lastActivity = 0;          // iteration counter of the last datagram

  bool IsFree() const { return address.IsZero(); }
  bool Matches(const Ipv4Address& a, uint16_t p) const { return address == a && port == p; }
  void Clear() { *this = PeerSlot{}; }
  // Frees the slot for another sender but keeps its buffer for reuse.
  void Forget() {
    address = Ipv4Address{};
    port = 0;
    buffered = 0;
    lastActivity = 0;
  }
};

}  // namespace pelmark
