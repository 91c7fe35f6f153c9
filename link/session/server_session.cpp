// Lifecycle of the session and the operations behind the exports.
#include "session/server_session.h"

#include <chrono>
#include <cstring>

#include "codec/commands.h"
#include "codec/credential.h"
#include "session/session_timing.h"

namespace pelmark {
namespace {

bool IsNameOfLength(const char* text, size_t minLength, size_t maxLength) {
  if (!text) return false;
  const size_t n = strnlen(text, maxLength + 1);
  return n >= minLength && n <= maxLength;
}

}  // namespace

CServerSession::CServerSession(const TickSource& clock) : CDatagramEndpoint(clock) {}

CServerSession::~CServerSession() { Terminate(); }

bool CServerSession::Start(const char* userName, const char* password, const char* clientId,
                           const uint8_t* serverAddress, int serverPort) {
  if (IsRunning()) return false;
  if (!IsNameOfLength(userName, 4, 15) || !IsNameOfLength(password, 4, 15) || !IsNameOfLength(clientId, 1, 15))
    return false;
  const Ipv4Address address = Ipv4Address::FromBytes(serverAddress);
  if (!serverAddress || address.IsZero()) return false;
  // A port that cannot be addressed would leave the session trying for ever.
  if (serverPort < 1 || serverPort > 65535) return false;

  serverAddress_ = address;
  serverPort_ = static_cast<uint16_t>(serverPort);
  CopyTextField(userName_, userName);
  CopyTextField(clientId_, clientId);
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    CopyTextField(password_, password);
    mailbox_.Allocate();
    tables_.AllocateAndLoadCache(UserName());
    channelPlacedAt_ = 0;
  }
  if (!OpenEndpoint(kSessionMaxMessage, kSessionPeerSlots, kSessionTraceCapacity, true)) {
    Terminate();
    return false;
  }
  return true;
}

void CServerSession::Terminate() {
  CloseEndpoint();
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    tables_.ClearArchivesChanged();
    if (!KeepsBuffersWhenClosed()) {
      mailbox_.Release();
      tables_.Release();
    }
    std::memset(password_, 0, sizeof password_);
    channelPlacedAt_ = 0;
  }
  requestOutstanding_ = false;
  requestSentTime_ = 0;
  seq_ = 0;
  lastPollTime_ = 0;
  pollPhase_ = 0;
  consecutiveTimeouts_ = 0;
  lastHousekeepingTime_ = 0;
  serverAddress_ = Ipv4Address{};
  serverPort_ = 0;
  std::memset(userName_, 0, sizeof userName_);
  std::memset(clientId_, 0, sizeof clientId_);
  loggedIn_ = false;
  bigUser_ = false;
  deviceLoaded_ = false;
  userLoaded_ = false;
  loginResult_ = 0;
  for (auto& v : userLimit_) v = 0;
  for (auto& v : lastLoginTime_) v = 0;
  std::lock_guard<std::mutex> guard(logoutLock_);
  logoutState_ = LogoutState::kIdle;
}

bool CServerSession::Logout() {
  if (!IsRunning() || !IsLoggedIn()) return false;
  std::unique_lock<std::mutex> lock(logoutLock_);
  logoutState_ = LogoutState::kPending;
  Wake();
  // The worker owns the request state and sends the logout as soon as no
  // request is outstanding; the caller waits as long as 500 tries 1 ms apart.
  const bool sent = logoutDone_.wait_for(lock, std::chrono::milliseconds(kLogoutTries),
                                         [this] { return logoutState_ == LogoutState::kSent; });
  logoutState_ = LogoutState::kIdle;
  return sent;
}

bool CServerSession::GetUserLimit(int32_t* twoValues) const {
  if (!twoValues || !IsRunning() || !IsLoggedIn()) return false;
  twoValues[0] = userLimit_[0];
  twoValues[1] = userLimit_[1];
  return true;
}

bool CServerSession::GetLastLoginTime(int32_t* twoValues) const {
  if (!twoValues || !IsRunning() || !IsLoggedIn()) return false;
  twoValues[0] = lastLoginTime_[0];
  twoValues[1] = lastLoginTime_[1];
  return true;
}

int CServerSession::CountDevices() const {
  if (!IsRunning()) return 0;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return tables_.CountDevices();
}

bool CServerSession::DeviceByIndex(int slot, uint8_t* out208) const {
  if (!out208 || !IsRunning()) return false;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return tables_.DeviceByIndex(slot, out208);
}

bool CServerSession::DeviceById(const uint8_t* id8, uint8_t* out208) const {
  if (!id8 || !out208 || !IsRunning()) return false;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return tables_.DeviceById(id8, out208);
}

int CServerSession::CountUsers() const {
  if (!IsRunning()) return 0;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return tables_.CountUsers();
}

bool CServerSession::UserByIndex(int slot, uint8_t* out72) const {
  if (!out72 || !IsRunning()) return false;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return tables_.UserByIndex(slot, out72);
}

bool CServerSession::UserByName(const char* name, uint8_t* out72) const {
  if (!name || !out72 || !IsRunning()) return false;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return tables_.UserByName(name, out72);
}

bool CServerSession::SetChanelCmd(int code, const uint8_t* data, int length) {
  if (code == 0 || length < 0 || length > kMaxChannelDataSize || (!data && length > 0) || !IsRunning())
    return false;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    uint8_t block[kCredentialBlockSize];
    BuildCredentials(block);
    const uint32_t now = Clock().Now();
    if (!mailbox_.Place(code, block, data, length, now)) return false;
    channelPlacedAt_ = now;
  }
  Wake();  // a waiting command goes out at once
  return true;
}

int CServerSession::GetChanelCmd(int code, uint8_t* buffer) {
  if (code == 0 || !buffer || !IsRunning()) return 0;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return mailbox_.Fetch(code, buffer);
}

bool CServerSession::ChanelCmdStat(int32_t* code, int32_t* sent, int32_t* answered) const {
  if (!code || !sent || !answered || !IsRunning()) return false;
  std::lock_guard<std::mutex> guard(tablesLock_);
  return mailbox_.Stat(code, sent, answered);
}

std::string CServerSession::UserName() const {
  return std::string(reinterpret_cast<const char*>(userName_), FieldTextLength(userName_, kTextFieldSize));
}

void CServerSession::BuildCredentials(uint8_t* block32) const { BuildCredentialBlock(block32, userName_, password_); }

}  // namespace pelmark
