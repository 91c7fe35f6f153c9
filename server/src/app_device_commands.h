#pragma once
// Device information (0x2003) and set device information (0x200A).
#include "command_context.h"

namespace sandrel {

inline constexpr int kMaxIdsPerDeviceQuery = 32;

// Answers the records of the asked devices that the caller sees, in request
// order; other IDs are left out.
CommandReply HandleDeviceInfo(const CommandContext& ctx);
CommandReply HandleSetDeviceInfo(const CommandContext& ctx);

}  // namespace sandrel
