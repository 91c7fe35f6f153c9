#pragma once
// Turns one request frame into at most one reply frame: decodes and checks
// the credentials, runs the command, echoes `seq` and the credential block.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/record_commands.h"
#include "store/fleet.h"

namespace sandrel {

enum class Disposition {
  kAnswered,        // a reply frame was built (result may refuse)
  kAcknowledged,    // handled, no reply by design
  kBadCredentials,  // credentials did not match an account: no reply
  kMalformed,       // not a request this server reads: no reply
};

struct RequestOutcome {
  Disposition disposition = Disposition::kMalformed;
  std::vector<uint8_t> reply;  // a whole frame when answered
  std::string account;         // UTF-8 name when it could be read
  uint16_t cmd = 0;
  uint16_t result = 0;
};

class RequestHandler {
 public:
  using WallClock = std::function<int64_t()>;

  // refuseLoginCode != 0 refuses every login with that code (fault injection).
  RequestHandler(Fleet& fleet, WallClock wallClock, uint16_t refuseLoginCode = 0);

  RequestOutcome Handle(const uint8_t* frame, int length);

 private:
  Fleet& fleet_;
  WallClock wallClock_;
  uint16_t refuseLoginCode_;
  uint32_t nextSessionBase_ = 0x00010001;
  RecordHandout records_;
};

}  // namespace sandrel
