#pragma once
// Login (CMD_LOGIN): result kOk with the first sequence number, the big-user
// flag, the user limit and the last login time; kWrongPassword,
// kUnknownUser or kDisabledUser otherwise.
#include "commands/command_context.h"
#include "store/account_store.h"

namespace sandrel {

inline constexpr int kLoginReplyDataSize = 1180 - 32;

// `check` is the outcome of the credential check; `account` is set when the
// name was found and the password matched.
CommandReply HandleLogin(Fleet& fleet, CredentialCheck check, const Account& account, int requestSize, int64_t now,
                         uint32_t firstSequence);

}  // namespace sandrel
