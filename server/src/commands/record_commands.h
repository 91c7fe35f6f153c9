#pragma once
// CMD_SHORT_RECORDS / CMD_LONG_RECORDS hand out the pending 20-byte / 256-byte
// records of the caller's devices; CMD_SHORT_RECORDS_ACK / CMD_LONG_RECORDS_ACK
// acknowledge the last answer, which marks its records delivered. Without an
// acknowledgement the same records go out again (the client drops duplicates).
#include <map>
#include <utility>
#include <vector>

#include "commands/command_context.h"

namespace sandrel {

// Records per answer: the client archives at most 512 of each kind, and
// smaller answers take less time on the paced link.
inline constexpr int kShortRecordsPerAnswer = 256;
inline constexpr int kLongRecordsPerAnswer = 64;

class RecordHandout {
 public:
  CommandReply HandleFetch(const CommandContext& ctx, RecordKind kind);
  CommandReply HandleAck(const CommandContext& ctx, RecordKind kind);

 private:
  // Records of the last answer to each account and kind, awaiting acknowledgement.
  std::map<std::pair<int64_t, RecordKind>, std::vector<int64_t>> handedOut_;
};

}  // namespace sandrel
