// The session's worker step: housekeeping, timeouts, pacing, the choice of
// the next request and the expiry of the channel command.
#include <algorithm>

#include "codec/commands.h"
#include "session/server_session.h"
#include "session/session_timing.h"

namespace pelmark {
namespace {

// Milliseconds until "more than limit ms since stored" holds (wrap guard on
// a copy, so that computing a due time never changes the state).
int64_t UntilMoreThan(uint32_t stored, uint32_t limit, uint32_t now) {
  const uint32_t elapsed = stored > now ? 0 : now - stored;
  return int64_t{limit} + 1 - int64_t{elapsed};
}

}  // namespace

void CServerSession::RunOnce() {
  if (!IsRunning()) return;
  PumpOnce();
  const uint32_t now = Clock().Now();
  Housekeeping(now);
  if (requestOutstanding_) {
    if (ElapsedSince(requestSentTime_, now) > kRequestTimeoutMs) HandleTimeout();
  } else {
    ServeLogout(now);
    if (!requestOutstanding_) SendNextRequest(now);
  }
  // Checked on every iteration so that a command is dropped 2,500 ms after it
  // was placed, also while the session paces its requests.
  ExpireChannel(now);
}

void CServerSession::Housekeeping(uint32_t now) {
  if (ElapsedSince(lastHousekeepingTime_, now) <= kHousekeepingMs) return;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    if (tables_.ArchivesChanged() && tables_.SaveCache(UserName())) tables_.ClearArchivesChanged();
    // Without a device table every detail entry would look orphaned.
    if (DeviceTableLoaded()) {
      tables_.PurgeDetails();
      tables_.RefreshDetailFlags();
    }
  }
  lastHousekeepingTime_ = now;
}

void CServerSession::HandleTimeout() {
  ForgetPeer(serverAddress_, serverPort_);
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    if (mailbox_.SentWithoutAnswer()) mailbox_.Clear();
  }
  requestOutstanding_ = false;
  if (++consecutiveTimeouts_ >= kTimeoutsBeforeRelogin) ResetAfterTimeouts();
}

void CServerSession::ResetAfterTimeouts() {
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    mailbox_.Clear();
  }
  requestSentTime_ = 0;
  seq_ = 0;
  for (auto& v : userLimit_) v = 0;
  for (auto& v : lastLoginTime_) v = 0;
  lastPollTime_ = 0;
  pollPhase_ = 0;
  consecutiveTimeouts_ = 0;
  loggedIn_ = false;
  bigUser_ = false;
  deviceLoaded_ = false;
  userLoaded_ = false;
}

void CServerSession::ServeLogout(uint32_t now) {
  std::lock_guard<std::mutex> guard(logoutLock_);
  if (logoutState_ != LogoutState::kPending) return;
  if (!SendSimple(CMD_LOGOUT)) return;  // tried again on the next iteration
  MarkOutstanding(now);
  logoutState_ = LogoutState::kSent;
  logoutDone_.notify_all();
}

void CServerSession::SendNextRequest(uint32_t now) {
  bool unsentCommand;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    unsentCommand = mailbox_.HasUnsent();
  }
  const bool loggedIn = IsLoggedIn();
  const uint32_t pacing = loggedIn ? (unsentCommand ? 0 : kPacingLoggedInMs) : kPacingLoggedOutMs;
  if (ElapsedSince(requestSentTime_, now) < pacing) return;
  if (!HasSocket()) {
    loggedIn_ = false;
    bigUser_ = false;
    return;
  }
  if (SendLogin() || SendChannel() || SendPolls(now)) MarkOutstanding(now);
}

bool CServerSession::SendPolls(uint32_t now) {
  if (!IsLoggedIn()) return false;
  bool sent = false;
  if (!DeviceTableLoaded()) sent = SendDevicePoll();
  if (!sent && !UserTableLoaded() && IsBigUser()) sent = SendUserPoll();
  if (!sent && ElapsedSince(lastPollTime_, now) > kPollPhaseAdvanceMs) {
    pollPhase_ = pollPhase_ >= 4 ? 1 : pollPhase_ + 1;
    if (pollPhase_ == 2 && !IsBigUser()) pollPhase_ = 3;
    sent = SendDevicePoll() || SendUserPoll() || SendShortPoll() || SendLongPoll();
  }
  if (sent) lastPollTime_ = now;
  return sent;
}

void CServerSession::MarkOutstanding(uint32_t now) {
  requestOutstanding_ = true;
  requestSentTime_ = now;
}

void CServerSession::ExpireChannel(uint32_t now) {
  std::lock_guard<std::mutex> guard(tablesLock_);
  if (!mailbox_.IsEmpty() && mailbox_.Expired(now)) mailbox_.Clear();
}

int CServerSession::MillisUntilDue() {
  const uint32_t now = Clock().Now();
  int64_t due = UntilMoreThan(lastHousekeepingTime_, kHousekeepingMs, now);
  bool unsentCommand;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    unsentCommand = mailbox_.HasUnsent();
    if (!mailbox_.IsEmpty()) due = std::min(due, UntilMoreThan(channelPlacedAt_, kChannelExpiryMs, now));
  }
  if (requestOutstanding_) {
    due = std::min(due, UntilMoreThan(requestSentTime_, kRequestTimeoutMs, now));
  } else {
    const bool loggedIn = IsLoggedIn();
    const uint32_t pacing = loggedIn ? (unsentCommand ? 0 : kPacingLoggedInMs) : kPacingLoggedOutMs;
    const int64_t pacingDue = UntilMoreThan(requestSentTime_, pacing, now) - 1;
    if (pacingDue > 0) {
      due = std::min(due, pacingDue);
    } else if (loggedIn && !unsentCommand) {
      // Paced out already: the next poll waits for its phase to advance.
      due = std::min(due, std::max<int64_t>(1, UntilMoreThan(lastPollTime_, kPollPhaseAdvanceMs, now)));
    } else {
      due = std::min<int64_t>(due, kWorkerPeriodMs);  // a send just failed: retry soon
    }
  }
  return static_cast<int>(std::clamp<int64_t>(due, 0, kLongestWaitMs));
}

}  // namespace pelmark
