#pragma once
// User information (0x2005), delete sub-user (0x2006), set user information
// (0x2007) and set password (0x2008).
#include "command_context.h"

namespace sandrel {

inline constexpr int kMaxNamesPerUserQuery = 32;

// Records of the asked names that the caller may see (itself and, for a big
// user, its sub-users), in request order; other names are left out.
CommandReply HandleUserInfo(const CommandContext& ctx);
CommandReply HandleDeleteUser(const CommandContext& ctx);
// Adds a sub-user of the calling big user, or changes one; an empty password
// keeps the current one. Assigned devices must be the big user's own.
CommandReply HandleSetUserInfo(const CommandContext& ctx);
// The caller's new password holds for every later request.
CommandReply HandleSetPassword(const CommandContext& ctx);

}  // namespace sandrel
