#pragma once
// What the server did, printed at exit. Written by the server loop's thread
// only; read after it has stopped.
#include <cstdint>
#include <map>
#include <ostream>

namespace sandrel {

struct Counters {
  uint64_t datagramsIn = 0;
  uint64_t datagramsOut = 0;
  uint64_t framesIn = 0;
  uint64_t answered = 0;
  uint64_t refused = 0;         // answered with a non-zero result
  uint64_t acknowledged = 0;    // handled without a reply
  uint64_t badCredentials = 0;  // ignored: credentials did not match
  uint64_t malformed = 0;       // ignored: not a readable request
  uint64_t directoryAnswers = 0;
  uint64_t droppedByFault = 0;
  uint64_t sendFailures = 0;
  uint64_t simulationSteps = 0;
  std::map<uint16_t, uint64_t> byCommand;

  void Print(std::ostream& out) const;
};

}  // namespace sandrel
