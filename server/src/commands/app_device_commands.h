#pragma once
// Device information (CMD_DEVICE_INFO) and set device information
// (CMD_SET_DEVICE_INFO).
#include "commands/command_context.h"

namespace sandrel {

inline constexpr int kMaxIdsPerDeviceQuery = 32;

// Answers the records of the asked devices that the caller sees, in request
// order; other IDs are left out.
CommandReply HandleDeviceInfo(const CommandContext& ctx);
CommandReply HandleSetDeviceInfo(const CommandContext& ctx);

}  // namespace sandrel
