#include "mailbox/channel_mailbox.h"

#include <cstring>
#include <utility>

#include "protocol/byte_order.h"
#include "codec/credential.h"
#include "codec/tick.h"
#include "tables/zeroed_bytes.h"

namespace pelmark {

// Both areas are allocated once, by Allocate(), and reused for every command.
struct ChannelMailbox::Storage {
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

ChannelMailbox::ChannelMailbox() = default;
ChannelMailbox::~ChannelMailbox() = default;

void ChannelMailbox::Allocate() {
  if (s_) {  // reuses the memory: the areas are only read up to what was written
    s_->Empty();
    return;
  }
  ZeroedBytes request = AllocateZeroed(Storage::kRequestBytes), answer = AllocateZeroed(kMaxAnswer);
  if (request && answer) s_ = std::make_unique<Storage>(std::move(request), std::move(answer));
}
void ChannelMailbox::Release() { s_.reset(); }
bool ChannelMailbox::IsAllocated() const { return s_ != nullptr; }

bool ChannelMailbox::Place(int code, const uint8_t* credentialBlock32, const uint8_t* data, int length,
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

bool ChannelMailbox::IsEmpty() const { return !s_ || s_->code == 0; }
bool ChannelMailbox::HasUnsent() const { return s_ && s_->code != 0 && !s_->sent; }
bool ChannelMailbox::SentWithoutAnswer() const { return s_ && s_->code != 0 && s_->sent && !s_->answered; }
bool ChannelMailbox::AwaitsAnswer(uint16_t cmd) const { return SentWithoutAnswer() && WireCode() == cmd; }
uint16_t ChannelMailbox::WireCode() const { return s_ ? static_cast<uint16_t>(s_->code) : 0; }
int ChannelMailbox::Code() const { return s_ ? s_->code : 0; }
const uint8_t* ChannelMailbox::Request() const { return s_ ? s_->request.get() : nullptr; }
int ChannelMailbox::RequestLength() const { return s_ ? s_->requestLength : 0; }
const uint8_t* ChannelMailbox::Data() const { return s_ ? s_->request.get() + kCredentialBlockSize : nullptr; }
int ChannelMailbox::DataLength() const {
  return s_ && s_->code != 0 ? s_->requestLength - static_cast<int>(kCredentialBlockSize) : 0;
}

void ChannelMailbox::MarkSent() {
  if (s_ && s_->code != 0) s_->sent = true;
}

void ChannelMailbox::StoreAnswer(uint16_t result, const uint8_t* payload, int length) {
  if (!SentWithoutAnswer() || length < 0 || length > kMaxAnswer || (length > 0 && !payload)) return;
  if (length > 0) std::memcpy(s_->answer.get(), payload, static_cast<size_t>(length));
  s_->answerLength = length;
  s_->result = result;
  s_->answered = true;
}

int ChannelMailbox::Fetch(int code, uint8_t* buffer) {
  if (!s_ || code == 0 || !buffer || s_->code != code || !s_->answered) return 0;
  const int length = s_->answerLength;
  PutU32(buffer, static_cast<uint32_t>(length));
  PutU32(buffer + 4, s_->result);
  if (length > 0) std::memcpy(buffer + 8, s_->answer.get(), static_cast<size_t>(length));
  s_->Empty();
  return length + 8;
}

bool ChannelMailbox::Stat(int32_t* code, int32_t* sent, int32_t* answered) const {
  if (!s_ || !code || !sent || !answered) return false;
  *code = s_->code;
  *sent = s_->sent;
  *answered = s_->answered;
  return true;
}

bool ChannelMailbox::Expired(uint32_t now) {
  if (!s_ || s_->code == 0) return false;
  return ElapsedSince(s_->placedAt, now) > kExpiryMs;
}

void ChannelMailbox::Clear() {
  if (s_) s_->Empty();
}

}  // namespace pelmark
