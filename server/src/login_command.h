#pragma once
// Login (0x2001): result 0 with the first sequence number, the big-user flag,
// the user limit and the last login time; 0x81 for a wrong password, 0x82 for
// an unknown user and 0x83 for a disabled one.
#include "account_store.h"
#include "command_context.h"

namespace sandrel {

inline constexpr int kLoginReplyDataSize = 1180 - 32;

// `check` is the outcome of the credential check; `account` is set when the
// name was found and the password matched.
CommandReply HandleLogin(Fleet& fleet, CredentialCheck check, const Account& account, int requestSize, int64_t now,
                         uint32_t firstSequence);

}  // namespace sandrel
