#pragma once
// User information (CMD_USER_INFO), delete sub-user (CMD_DELETE_USER), set
// user information (CMD_SET_USER_INFO) and set password (CMD_SET_PASSWORD).
#include "commands/command_context.h"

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
