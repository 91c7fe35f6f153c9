#pragma once
// Dispensing summary (CMD_DISPENSING_SUMMARY) and weight history
// (CMD_WEIGHT_HISTORY).
#include "commands/command_context.h"

namespace sandrel {

inline constexpr int kMaxDispensingDays = 45;
inline constexpr int kMaxDispensingTanks = 500;
inline constexpr int kMaxSamplesPerAnswer = 5000;

// n tank labels, m days, amounts day-major. A day count of 0 or below
// answers n = 0, m = 0.
CommandReply HandleDispensingSummary(const CommandContext& ctx);
// The samples of one tank with start <= time <= end, oldest first.
CommandReply HandleWeightHistory(const CommandContext& ctx);

}  // namespace sandrel
