#include "commands/login_command.h"

#include "protocol/byte_order.h"

namespace sandrel {

CommandReply HandleLogin(Fleet& fleet, CredentialCheck check, const Account& account, int requestSize, int64_t now,
                         uint32_t firstSequence) {
  switch (check) {
    case CredentialCheck::kUnknownUser: return CommandReply::Refuse(result::kUnknownUser);
    case CredentialCheck::kWrongPassword: return CommandReply::Refuse(result::kWrongPassword);
    case CredentialCheck::kDisabled: return CommandReply::Refuse(result::kDisabledUser);
    case CredentialCheck::kAccepted: break;
  }
  // The value 1 and the 16-byte client identifier follow the credentials.
  if (requestSize != 20) return CommandReply::Refuse(result::kBadLength);

  const int64_t previous = fleet.accounts.RecordLogin(account.id, now);
  fleet.accounts.SetOnline(account.id, true);
  const bool big = account.kind == AccountKind::kBig;
  const uint32_t subUsers = big ? static_cast<uint32_t>(fleet.accounts.CountSubUsers(account.id)) : 0;

  CommandReply reply;
  reply.data.assign(kLoginReplyDataSize, 0);
  uint8_t* out = reply.data.data();
  pelmark::PutU32(out, firstSequence);
  pelmark::PutU32(out + 4, big ? 1 : 0);
  pelmark::PutU32(out + 8, account.userLimit);
  pelmark::PutU32(out + 12, subUsers);
  pelmark::PutU32(out + 16, static_cast<uint32_t>(previous));
  pelmark::PutU32(out + 20, static_cast<uint32_t>(static_cast<uint64_t>(previous) >> 32));
  return reply;
}

}  // namespace sandrel
