/*
 * Writes all totals on one line, then one line per command code counted, in ascending code order
 * from the map.
 */
#include "service/counters.h"

#include <iomanip>

namespace sandrel {

void Counters::Print(std::ostream& out) const {
  out << "counters: datagrams_in=" << datagramsIn << " datagrams_out=" << datagramsOut << " frames_in=" << framesIn
      << " answered=" << answered << " refused=" << refused << " acknowledged=" << acknowledged
      << " bad_credentials=" << badCredentials << " malformed=" << malformed
      << " directory_answers=" << directoryAnswers << " dropped_by_fault=" << droppedByFault
      << " send_failures=" << sendFailures << " simulation_steps=" << simulationSteps << "\n";
  // Codes print as four zero-filled hex digits; decimal and space fill are restored after each
  // line so later output is unaffected.
  for (const auto& [cmd, n] : byCommand)
    out << "counters: cmd=0x" << std::hex << std::setw(4) << std::setfill('0') << cmd << std::dec
        << std::setfill(' ') << " requests=" << n << "\n";
}

}  // namespace sandrel
