#pragma once
// The one-slot mailbox of the caller's channel command and its answer.
//
// Not locked itself: the session holds its tables lock around every call.
// States: empty (code 0) -> placed -> sent -> answered -> empty when fetched;
// Clear() empties it from any state.
#include <cstdint>
#include <memory>

namespace pelmark {

class ChannelMailbox {
 public:
  static constexpr int kMaxData = 130048;
  static constexpr int kMaxAnswer = 131052;
  static constexpr uint32_t kExpiryMs = 2500;

  ChannelMailbox();
  ~ChannelMailbox();
  ChannelMailbox(const ChannelMailbox&) = delete;
  ChannelMailbox& operator=(const ChannelMailbox&) = delete;

  void Allocate();  // at Start, empty (stays unallocated when out of memory)
  void Release();   // at Terminate
  bool IsAllocated() const;

  // Fails when not allocated, not empty, code 0, length outside 0..kMaxData or
  // data missing with a positive length. The request is the 32-byte
  // credential block followed by the data.
  bool Place(int code, const uint8_t* credentialBlock32, const uint8_t* data, int length, uint32_t now);

  bool IsEmpty() const;
  bool HasUnsent() const;           // placed, not sent
  bool SentWithoutAnswer() const;   // sent, not answered
  bool AwaitsAnswer(uint16_t cmd) const;  // sent, not answered, and the low 16 bits of the code equal cmd
  uint16_t WireCode() const;        // low 16 bits of the code
  int Code() const;
  const uint8_t* Request() const;   // credential block + data
  int RequestLength() const;        // data length + 32
  const uint8_t* Data() const;      // the caller's data (behind the block)
  int DataLength() const;

  void MarkSent();
  // Stores the whole answer payload (echo included, at most kMaxAnswer bytes)
  // and the result; the mailbox becomes answered.
  void StoreAnswer(uint16_t result, const uint8_t* payload, int length);

  // When answered under this code: writes L, result and the payload to buffer,
  // empties the mailbox and returns L + 8; otherwise 0.
  int Fetch(int code, uint8_t* buffer);
  bool Stat(int32_t* code, int32_t* sent, int32_t* answered) const;

  // True when a command was placed more than kExpiryMs before now (wrap guard:
  // a placing time later than now is first set to now).
  bool Expired(uint32_t now);
  void Clear();

 private:
  struct Storage;
  std::unique_ptr<Storage> s_;
};

}  // namespace pelmark
