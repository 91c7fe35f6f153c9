// The session's frame handler: a reply changes state only when it comes from
// the server, echoes the right sequence number and credentials, and answers
// an outstanding request.
#include <algorithm>
#include <cstring>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/credential.h"
#include "codec/frame.h"
#include "session/server_session.h"

namespace pelmark {
namespace {

constexpr uint16_t kLoginRefusedCode = 0x81;
constexpr int kLoginRefusedResult = 3;

// The new password at the start of a 0x2008 command: a NUL-terminated text of
// 4 to 15 characters within the data.
bool NewPasswordOf(const uint8_t* data, int length, const char** text) {
  if (!data || length <= 0) return false;
  const size_t width = std::min<size_t>(static_cast<size_t>(length), kTextFieldSize);
  const size_t n = FieldTextLength(data, width);
  if (n == width || n < 4 || n > 15) return false;
  *text = reinterpret_cast<const char*>(data);
  return true;
}

}  // namespace

void CServerSession::OnFrame(const Ipv4Address& address, uint16_t port, const uint8_t* frame, int length) {
  if (address.IsZero() || !(address == serverAddress_) || port == 0 || length < kFrameOverhead || !IsRunning())
    return;
  const FrameHeader header = ReadFrameHeader(frame);
  const int payloadLength = header.length;
  // Every accepted reply starts with the credential echo.
  if (payloadLength < static_cast<int>(kCredentialBlockSize) || payloadLength + kFrameOverhead != length) return;
  const uint8_t* payload = frame + kFramePayloadOffset;

  uint8_t user[kTextFieldSize];
  uint8_t password[kTextFieldSize];
  DecodeCredentialBlock(payload, user, password);
  if (!IsValidNameField(user) || !IsValidNameField(password)) return;
  if (header.cmd != CMD_LOGIN && header.seq != seq_) return;
  if (!requestOutstanding_ || std::memcmp(user, userName_, kTextFieldSize) != 0 ||
      std::memcmp(password, password_, kTextFieldSize) != 0)
    return;

  HandleChannelAnswer(header.cmd, header.result, payload, payloadLength);

  switch (header.cmd) {
    case CMD_LOGIN:
      if (!HandleLoginReply(header.result, payload, payloadLength)) return;
      break;
    case CMD_GPRS_BASE_INFO: {
      const int area = payloadLength - kTableReplyHeadSize;
      if (area >= 0 && area % kGprsBaseInfoSize == 0) {
        std::lock_guard<std::mutex> guard(tablesLock_);
        tables_.ApplyDeviceReply(payload + kTableReplyHeadSize, area / kGprsBaseInfoSize,
                                 GetU32(payload + kCredentialBlockSize) != 0);
        deviceLoaded_ = true;
      }
      break;
    }
    case CMD_USER_BASE_INFO: {
      if (!IsBigUser()) return;  // ignored as a whole; the request times out
      const int area = payloadLength - kTableReplyHeadSize;
      if (area >= 0 && area % kUserBaseInfoSize == 0) {
        std::lock_guard<std::mutex> guard(tablesLock_);
        tables_.ApplyUserReply(payload + kTableReplyHeadSize, area / kUserBaseInfoSize,
                               GetU32(payload + kCredentialBlockSize) != 0);
        userLoaded_ = true;
      }
      break;
    }
    case CMD_SHORT_RECORDS:
    case CMD_LONG_RECORDS:
      HandleRecordsReply(header.cmd, payload, payloadLength);
      break;
    default:
      return;
  }
  requestOutstanding_ = false;
  consecutiveTimeouts_ = 0;
}

void CServerSession::HandleChannelAnswer(uint16_t cmd, uint16_t result, const uint8_t* payload, int length) {
  std::lock_guard<std::mutex> guard(tablesLock_);
  if (!mailbox_.AwaitsAnswer(cmd)) return;
  // The new password counts only once the server has confirmed the change.
  const char* newPassword = nullptr;
  if (cmd == CMD_SET_PASSWORD && result == 0 && NewPasswordOf(mailbox_.Data(), mailbox_.DataLength(), &newPassword))
    CopyTextField(password_, newPassword);
  mailbox_.StoreAnswer(result, payload, length);
  requestOutstanding_ = false;
  consecutiveTimeouts_ = 0;
}

bool CServerSession::HandleLoginReply(uint16_t result, const uint8_t* payload, int length) {
  if (result == 0 && length < kLoginReplyMinSize) return false;  // too short to read: ignored
  if (result == kLoginRefusedCode) {
    loginResult_ = kLoginRefusedResult;
    return true;
  }
  loginResult_ = result;
  if (result != 0) return true;
  seq_ = GetU32(payload + 32);
  bigUser_ = GetU32(payload + 36) != 0;
  userLimit_[0] = static_cast<int32_t>(GetU32(payload + 40));
  userLimit_[1] = static_cast<int32_t>(GetU32(payload + 44));
  lastLoginTime_[0] = static_cast<int32_t>(GetU32(payload + 48));
  lastLoginTime_[1] = static_cast<int32_t>(GetU32(payload + 52));
  loggedIn_ = true;
  return true;
}

void CServerSession::HandleRecordsReply(uint16_t cmd, const uint8_t* payload, int length) {
  const bool isShort = cmd == CMD_SHORT_RECORDS;
  const int recordSize = isShort ? kShortRecordSize : kLongRecordSize;
  const int area = length - kRecordsReplyHeadSize;
  if (area <= 0 || area % recordSize != 0) return;
  {
    std::lock_guard<std::mutex> guard(tablesLock_);
    if (isShort)
      tables_.StoreShortRecords(payload + kRecordsReplyHeadSize, area / recordSize);
    else
      tables_.StoreLongRecords(payload + kRecordsReplyHeadSize, area / recordSize);
  }
  SendSimple(isShort ? CMD_SHORT_RECORDS_ACK : CMD_LONG_RECORDS_ACK);  // no reply is awaited
}

}  // namespace pelmark
