#pragma once
// In-memory trace of the link's traffic: one text line per sent frame or
// received datagram, "S[% 8d]: " or "R[% 8d]: " with the millisecond tick,
// the bytes as upper-case hex separated by spaces, then "\r\n\r\n". When a
// line does not fit behind the used part, writing starts again at the
// beginning of the buffer with that line.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "codec/tick.h"

namespace pelmark {

class CTraceBuffer {
 public:
  explicit CTraceBuffer(const TickSource& clock);
  virtual ~CTraceBuffer() = default;
  CTraceBuffer(const CTraceBuffer&) = delete;
  CTraceBuffer& operator=(const CTraceBuffer&) = delete;

  // Capacity 0 keeps the trace off; a negative capacity is refused.
  bool AllocateTrace(int capacity);
  void ReleaseTrace();

  void TraceSent(const uint8_t* bytes, int count) { Append('S', bytes, count); }
  void TraceReceived(const uint8_t* bytes, int count) { Append('R', bytes, count); }

  // The used part of the buffer (for diagnostics and tests).
  std::string TraceText() const;

  // One formatted line, exposed so that the format can be checked on its own.
  static std::string FormatLine(char direction, int32_t tick, const uint8_t* bytes, int count);

 private:
  void Append(char direction, const uint8_t* bytes, int count);

  const TickSource& clock_;
  mutable std::mutex lock_;
  // Left uninitialised: only the used part is ever read, and a session
  // starts with half a megabyte of it.
  std::unique_ptr<char[]> text_;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

}  // namespace pelmark
