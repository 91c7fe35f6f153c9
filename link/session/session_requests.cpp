// The session's request builders. Each takes the next sequence number before
// building, whether or not the send then succeeds.
#include <cstring>
#include <vector>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/credential.h"
#include "session/server_session.h"
#include "tables/base_tables.h"

namespace pelmark {

uint32_t CServerSession::NextSeq() {
  // A frame never carries seq 0, also not after the counter wraps.
  if (++seq_ == 0) ++seq_;
  return seq_;
}

bool CServerSession::SendSimple(uint16_t cmd) {
  uint8_t payload[kCredentialBlockSize];
  BuildCredentials(payload);
  return SendFrame(serverAddress_, serverPort_, cmd, 0, NextSeq(), payload, sizeof payload);
}

bool CServerSession::SendLogin() {
  if (!IsRunning() || IsLoggedIn()) return false;
  uint8_t payload[kLoginRequestSize] = {};
  BuildCredentials(payload);
  PutU32(payload + kCredentialBlockSize, 1);
  std::memcpy(payload + kCredentialBlockSize + 4, clientId_, kTextFieldSize);
  if (!SendFrame(serverAddress_, serverPort_, CMD_LOGIN, 0, NextSeq(), payload, sizeof payload)) return false;
  loginResult_ = 0;
  return true;
}

bool CServerSession::SendChannel() {
  if (!IsLoggedIn()) return false;
  // The tables lock stays held for the whole paced transmission, so that the
  // request area cannot change under the sender.
  std::lock_guard<std::mutex> guard(tablesLock_);
  if (!mailbox_.HasUnsent()) return false;
  const uint32_t seq = NextSeq();
  if (!SendFrame(serverAddress_, serverPort_, mailbox_.WireCode(), 0, seq, mailbox_.Request(),
                 mailbox_.RequestLength()))
    return false;
  mailbox_.MarkSent();
  return true;
}

bool CServerSession::SendDevicePoll() {
  if (!IsLoggedIn() || pollPhase_ != 1) return false;
  std::vector<uint8_t> payload(kCredentialBlockSize + 4 * 800);
  BuildCredentials(payload.data());
  int stamps;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    stamps = tables_.WriteDeviceStamps(payload.data() + kCredentialBlockSize);
  }
  return SendFrame(serverAddress_, serverPort_, CMD_GPRS_BASE_INFO, 0, NextSeq(), payload.data(),
                   kCredentialBlockSize + stamps);
}

bool CServerSession::SendUserPoll() {
  if (!IsLoggedIn() || pollPhase_ != 2) return false;
  std::vector<uint8_t> payload(kCredentialBlockSize + 4 * 800);
  BuildCredentials(payload.data());
  int stamps;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    stamps = tables_.WriteUserStamps(payload.data() + kCredentialBlockSize);
  }
  return SendFrame(serverAddress_, serverPort_, CMD_USER_BASE_INFO, 0, NextSeq(), payload.data(),
                   kCredentialBlockSize + stamps);
}

bool CServerSession::SendShortPoll() {
  if (!IsLoggedIn() || pollPhase_ != 3) return false;
  return SendSimple(CMD_SHORT_RECORDS);
}

bool CServerSession::SendLongPoll() {
  if (!IsLoggedIn() || pollPhase_ != 4) return false;
  return SendSimple(CMD_LONG_RECORDS);
}

}  // namespace pelmark
