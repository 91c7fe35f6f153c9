#pragma once
// The device table (0x2002) and the user table (0x2004) polls: a full list
// when the client's stamps do not match the server's list, else the records
// that changed since (possibly none).
#include "command_context.h"

namespace sandrel {

CommandReply HandleDeviceTable(const CommandContext& ctx);
CommandReply HandleUserTable(const CommandContext& ctx);

}  // namespace sandrel
