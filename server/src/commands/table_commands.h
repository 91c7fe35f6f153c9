#pragma once
// The device table (CMD_GPRS_BASE_INFO) and the user table
// (CMD_USER_BASE_INFO) polls: a full list when the client's stamps do not
// match the server's list, else the records that changed since (possibly
// none).
#include "commands/command_context.h"

namespace sandrel {

CommandReply HandleDeviceTable(const CommandContext& ctx);
CommandReply HandleUserTable(const CommandContext& ctx);

}  // namespace sandrel
