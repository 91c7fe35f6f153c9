#pragma once
// Test faults on the wire: dropped, corrupted and duplicated datagrams.
// Every decision comes from one seeded generator, so a run repeats exactly
// for the same seed and the same traffic.
#include <cstdint>
#include <vector>

#include "base/seeded_random.h"
#include "net/fault_options.h"

namespace sandrel {

class FaultInjector {
 public:
  explicit FaultInjector(const FaultOptions& options) : options_(options), random_(options.seed) {}

  bool DropIncoming();
  // How many copies of an outgoing datagram to send (0, 1 or 2); may flip
  // one byte of it.
  int PrepareOutgoing(std::vector<uint8_t>& datagram);

 private:
  bool Chance(double rate);
  FaultOptions options_;
  SeededRandom random_;
};

}  // namespace sandrel
