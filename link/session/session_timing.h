#pragma once
// The session's timing and sizing rules.
#include <cstdint>

namespace pelmark {

inline constexpr uint32_t kRequestTimeoutMs = 1500;
inline constexpr uint32_t kPacingLoggedOutMs = 500;
inline constexpr uint32_t kPacingLoggedInMs = 1000;
inline constexpr uint32_t kPollPhaseAdvanceMs = 1000;
inline constexpr uint32_t kHousekeepingMs = 3000;
inline constexpr uint32_t kChannelExpiryMs = kRequestTimeoutMs + 1000;
inline constexpr int kTimeoutsBeforeRelogin = 3;
inline constexpr int kLogoutTries = 500;  // 1 ms apart

inline constexpr int kSessionMaxMessage = 131072;
inline constexpr int kSessionPeerSlots = 3;
inline constexpr int kSessionTraceCapacity = 524288;

}  // namespace pelmark
