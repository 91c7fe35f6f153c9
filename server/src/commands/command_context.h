#pragma once
// What a command handler gets and gives back.
#include <cstdint>
#include <vector>

#include "commands/result_codes.h"
#include "store/fleet.h"

namespace sandrel {

struct CommandContext {
  Fleet& fleet;
  const Account& caller;
  const uint8_t* data;  // the request's data behind the credential block
  int size;             // its length
  int64_t now;          // Unix seconds
};

struct CommandReply {
  uint16_t result = result::kOk;
  std::vector<uint8_t> data;  // the answer's data behind the credential echo
  bool silent = false;        // acknowledgements and logouts get no reply

  static CommandReply Refuse(uint16_t code) { return {code, {}, false}; }
  static CommandReply NoReply() { return {result::kOk, {}, true}; }
};

}  // namespace sandrel
