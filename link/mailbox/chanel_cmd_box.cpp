#include "mailbox/chanel_cmd_box.h"

#include <cstring>
#include <utility>

#include "codec/byte_order.h"
#include "codec/credential.h"
#include "codec/tick.h"
#include "tables/zeroed_bytes.h"

namespace pelmark {

// Both areas are allocated once, by Allocate(), and reused for every command.
struct ChanelCmdBox::Storage {
  static constexpr size_t kRequestBytes = kCredentialBlockSize + kMaxData;

  Storage(ZeroedBytes requestArea, ZeroedBytes answerArea)
      : request(std::move(requestArea)), answer(std::move(answerArea)) {}

  int code = 0;
  uint16_t result = 0;
  ZeroedBytes request;
  int requestLength = 0;
  bool sent = false;
  ZeroedBytes answer;
  int answerLength = 0;
  bool answered = false;
  uint32_t placedAt = 0;

  void Empty() {
    code = 0;
    result = 0;
    requestLength = 0;
    sent = false;
    answerLength = 0;
    answered = false;
    placedAt = 0;
  }
};

ChanelCmdBox::ChanelCmdBox() = default;
ChanelCmdBox::~ChanelCmdBox() = default;

void ChanelCmdBox::Allocate() {
  s_.reset();
  ZeroedBytes request = AllocateZeroed(Storage::kRequestBytes), answer = AllocateZeroed(kMaxAnswer);
  if (request && answer) s_ = std::make_unique<Storage>(std::move(request), std::move(answer));
}
void ChanelCmdBox::Release() { s_.reset(); }
bool ChanelCmdBox::IsAllocated() const { return s_ != nullptr; }

bool ChanelCmdBox::Place(int code, const uint8_t* credentialBlock32, const uint8_t* data, int length,
                         uint32_t now) {
  if (!s_ || s_->code != 0 || code == 0 || !credentialBlock32) return false;
  if (length < 0 || length > kMaxData || (length > 0 && !data)) return false;
  s_->Empty();
  s_->code = code;
  std::memset(s_->request.get(), 0, Storage::kRequestBytes);
  std::memcpy(s_->request.get(), credentialBlock32, kCredentialBlockSize);
  if (length > 0) std::memcpy(s_->request.get() + kCredentialBlockSize, data, static_cast<size_t>(length));
  s_->requestLength = length + static_cast<int>(kCredentialBlockSize);
  s_->placedAt = now;
  return true;
}

bool ChanelCmdBox::IsEmpty() const { return !s_ || s_->code == 0; }
bool ChanelCmdBox::HasUnsent() const { return s_ && s_->code != 0 && !s_->sent; }
bool ChanelCmdBox::SentWithoutAnswer() const { return s_ && s_->code != 0 && s_->sent && !s_->answered; }
bool ChanelCmdBox::AwaitsAnswer(uint16_t cmd) const { return SentWithoutAnswer() && WireCode() == cmd; }
uint16_t ChanelCmdBox::WireCode() const { return s_ ? static_cast<uint16_t>(s_->code) : 0; }
int ChanelCmdBox::Code() const { return s_ ? s_->code : 0; }
const uint8_t* ChanelCmdBox::Request() const { return s_ ? s_->request.get() : nullptr; }
int ChanelCmdBox::RequestLength() const { return s_ ? s_->requestLength : 0; }
const uint8_t* ChanelCmdBox::Data() const { return s_ ? s_->request.get() + kCredentialBlockSize : nullptr; }
int ChanelCmdBox::DataLength() const {
  return s_ && s_->code != 0 ? s_->requestLength - static_cast<int>(kCredentialBlockSize) : 0;
}

void ChanelCmdBox::MarkSent() {
  if (s_ && s_->code != 0) s_->sent = true;
}

void ChanelCmdBox::StoreAnswer(uint16_t result, const uint8_t* payload, int length) {
  if (!SentWithoutAnswer() || length < 0 || length > kMaxAnswer || (length > 0 && !payload)) return;
  if (length > 0) std::memcpy(s_->answer.get(), payload, static_cast<size_t>(length));
  s_->answerLength = length;
  s_->result = result;
  s_->answered = true;
}

int ChanelCmdBox::Fetch(int code, uint8_t* buffer) {
  if (!s_ || code == 0 || !buffer || s_->code != code || !s_->answered) return 0;
  const int length = s_->answerLength;
  PutU32(buffer, static_cast<uint32_t>(length));
  PutU32(buffer + 4, s_->result);
  if (length > 0) std::memcpy(buffer + 8, s_->answer.get(), static_cast<size_t>(length));
  s_->Empty();
  return length + 8;
}

bool ChanelCmdBox::Stat(int32_t* code, int32_t* sent, int32_t* answered) const {
  if (!s_ || !code || !sent || !answered) return false;
  *code = s_->code;
  *sent = s_->sent;
  *answered = s_->answered;
  return true;
}

bool ChanelCmdBox::Expired(uint32_t now) {
  if (!s_ || s_->code == 0) return false;
  return ElapsedSince(s_->placedAt, now) > kExpiryMs;
}

void ChanelCmdBox::Clear() {
  if (s_) s_->Empty();
}

}  // namespace pelmark
