#pragma once
// The library's one session with the data server: login, one request in
// flight at a time, timeouts and re-login, the caller's channel command and
// the polling cycle that fills the device and user tables and the archives.
//
// Threads: the worker runs RunOnce, OnFrame and the request builders; the
// exports run the rest on the caller's threads. Flags that the exports read
// without a lock are atomics; tables, mailbox and the password are guarded by
// the tables lock. Lock order: peers lock, tables lock, socket or trace lock.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "codec/text_field.h"
#include "codec/tick.h"
#include "mailbox/channel_mailbox.h"
#include "session/datagram_endpoint.h"
#include "tables/base_tables.h"

namespace pelmark {

class CServerSession : public CDatagramEndpoint {
 public:
  explicit CServerSession(const TickSource& clock = SystemTickSource::Instance());
  ~CServerSession() override;

  bool Start(const char* userName, const char* password, const char* clientId, const uint8_t* serverAddress,
             int serverPort);
  void Terminate();
  bool Logout();

  bool IsLoggedIn() const { return loggedIn_.load(std::memory_order_acquire); }
  int LoginResult() const { return loginResult_.load(std::memory_order_acquire); }
  bool IsBigUser() const { return bigUser_.load(std::memory_order_acquire); }
  bool DeviceTableLoaded() const { return deviceLoaded_.load(std::memory_order_acquire); }
  bool UserTableLoaded() const { return userLoaded_.load(std::memory_order_acquire); }
  bool GetUserLimit(int32_t* twoValues) const;
  bool GetLastLoginTime(int32_t* twoValues) const;

  // Tables, each under the tables lock; all fail while not running.
  int CountDevices() const;
  bool DeviceByIndex(int slot, uint8_t* out208) const;
  bool DeviceById(const uint8_t* id8, uint8_t* out208) const;
  int CountUsers() const;
  bool UserByIndex(int slot, uint8_t* out72) const;
  bool UserByName(const char* name, uint8_t* out72) const;

  // Channel mailbox.
  bool SetChanelCmd(int code, const uint8_t* data, int length);
  int GetChanelCmd(int code, uint8_t* buffer);
  bool ChanelCmdStat(int32_t* code, int32_t* sent, int32_t* answered) const;

 protected:
  void RunOnce() override;
  void OnFrame(const Ipv4Address& address, uint16_t port, const uint8_t* frame, int length) override;
  int MillisUntilDue() override;

 private:
  enum class LogoutState { kIdle, kPending, kSent };

  // Worker steps.
  void Housekeeping(uint32_t now);
  void HandleTimeout();
  void ResetAfterTimeouts();
  void SendNextRequest(uint32_t now);
  bool SendPolls(uint32_t now);
  void ExpireChannel(uint32_t now);
  void ServeLogout(uint32_t now);
  void MarkOutstanding(uint32_t now);

  // Request builders; each returns whether the frame was sent.
  uint32_t NextSeq();
  bool SendSimple(uint16_t cmd);
  bool SendLogin();
  bool SendChannel();
  bool SendDevicePoll();
  bool SendUserPoll();
  bool SendShortPoll();
  bool SendLongPoll();
  void BuildCredentials(uint8_t* block32) const;

  // Reply handling.
  void HandleChannelAnswer(uint16_t cmd, uint16_t result, const uint8_t* payload, int length);
  bool HandleLoginReply(uint16_t result, const uint8_t* payload, int length);
  void HandleRecordsReply(uint16_t cmd, const uint8_t* payload, int length);

  std::string UserName() const;

  // Worker state (written only by the worker while it runs, and by Start and
  // Terminate while it does not).
  bool requestOutstanding_ = false;
  uint32_t requestSentTime_ = 0;
  uint32_t seq_ = 0;
  uint32_t lastPollTime_ = 0;
  int pollPhase_ = 0;
  int consecutiveTimeouts_ = 0;
  uint32_t lastHousekeepingTime_ = 0;
  Ipv4Address serverAddress_;
  uint16_t serverPort_ = 0;
  uint8_t userName_[kTextFieldSize] = {};
  uint8_t clientId_[kTextFieldSize] = {};

  // Guarded by the tables lock (the worker writes the password on 0x2008).
  mutable std::mutex tablesLock_;
  ChannelMailbox mailbox_;
  BaseTables tables_;
  uint8_t password_[kTextFieldSize] = {};
  uint32_t channelPlacedAt_ = 0;

  // Read by the exports without a lock.
  std::atomic<bool> loggedIn_{false};
  std::atomic<bool> bigUser_{false};
  std::atomic<bool> deviceLoaded_{false};
  std::atomic<bool> userLoaded_{false};
  std::atomic<int> loginResult_{0};
  std::atomic<int32_t> userLimit_[2] = {};
  std::atomic<int32_t> lastLoginTime_[2] = {};

  // Logout is handed to the worker, which owns the request state.
  std::mutex logoutLock_;
  std::condition_variable logoutDone_;
  LogoutState logoutState_ = LogoutState::kIdle;
};

}  // namespace pelmark
