#pragma once
// What the fault injector does to the wire (all off by default).
#include <cstdint>

namespace sandrel {

struct FaultOptions {
  double dropRate = 0;       // share of datagrams dropped, each way
  double corruptRate = 0;    // share of sent datagrams with one byte flipped
  double duplicateRate = 0;  // share of sent datagrams sent twice
  int delayMs = 0;           // every answer leaves this much later
  uint16_t refuseLoginCode = 0;
  bool silent = false;       // read everything, answer nothing
  uint64_t seed = 1;
};

}  // namespace sandrel
