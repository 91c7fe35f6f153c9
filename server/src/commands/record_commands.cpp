#include "commands/record_commands.h"

namespace sandrel {

CommandReply RecordHandout::HandleFetch(const CommandContext& ctx, RecordKind kind) {
  if (ctx.size != 0) return CommandReply::Refuse(result::kBadLength);
  const auto deviceIds = ctx.fleet.devices.VisibleIdsOf(ctx.caller);
  const int limit = kind == RecordKind::kShort ? kShortRecordsPerAnswer : kLongRecordsPerAnswer;
  const auto pending = ctx.fleet.records.Pending(ctx.caller.id, kind, deviceIds, limit);

  // Nothing pending: the credential echo alone, result 0.
  CommandReply reply;
  auto& batch = handedOut_[{ctx.caller.id, kind}];
  batch.clear();
  for (const auto& r : pending) {
    reply.data.insert(reply.data.end(), r.bytes.begin(), r.bytes.end());
    batch.push_back(r.id);
  }
  return reply;
}

CommandReply RecordHandout::HandleAck(const CommandContext& ctx, RecordKind kind) {
  const auto it = handedOut_.find({ctx.caller.id, kind});
  if (it != handedOut_.end()) {
    ctx.fleet.records.MarkDelivered(ctx.caller.id, it->second);
    handedOut_.erase(it);
  }
  return CommandReply::NoReply();
}

}  // namespace sandrel
