/*
 * Decides per datagram, from one seeded generator, whether to drop, corrupt or duplicate it. A
 * rate of 0 or 1 draws nothing, so it leaves the random sequence unchanged.
 */
#include "net/fault_injector.h"

namespace sandrel {

bool FaultInjector::Chance(double rate) {
  if (rate <= 0) return false;
  if (rate >= 1) return true;
  return random_.Chance(rate);
}

bool FaultInjector::DropIncoming() { return Chance(options_.dropRate); }

int FaultInjector::PrepareOutgoing(std::vector<uint8_t>& datagram) {
  if (Chance(options_.dropRate)) return 0;
  // The draws run in the order drop, corrupt, duplicate, so a dropped datagram uses at most one
  // draw.
  if (!datagram.empty() && Chance(options_.corruptRate)) datagram[random_.Next() % datagram.size()] ^= 0x5A;
  return Chance(options_.duplicateRate) ? 2 : 1;
}

}  // namespace sandrel
