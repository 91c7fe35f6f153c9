/*
 * Decides, from one deterministic random stream, whether to drop incoming datagrams and whether to
 * drop, corrupt or duplicate outgoing ones.
 */
#include "fault_injector.h"

namespace sandrel {

// SplitMix64: small, fast and the same on every platform.
uint64_t FaultInjector::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

bool FaultInjector::Chance(double rate) {
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  // The top 53 bits times 2^-53 give a double in [0, 1); a rate of 0.25 passes about one call in
  // four.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53 < rate;
}

bool FaultInjector::DropIncoming() { return Chance(options_.dropRate); }

int FaultInjector::PrepareOutgoing(std::vector<uint8_t>& datagram) {
  if (Chance(options_.dropRate)) return 0;
  // One randomly chosen byte is XORed with 0x5A; an empty datagram is never corrupted.
  if (!datagram.empty() && Chance(options_.corruptRate)) datagram[Next() % datagram.size()] ^= 0x5A;
  // Returns how many times to send: 0 when dropped, 1 normally, 2 when duplicated; a dropped
  // datagram draws no further numbers.
  return Chance(options_.duplicateRate) ? 2 : 1;
}

}  // namespace sandrel
