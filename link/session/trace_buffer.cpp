#include "session/trace_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pelmark {

CTraceBuffer::CTraceBuffer(const TickSource& clock) : clock_(clock) {}

bool CTraceBuffer::AllocateTrace(int capacity) {
  if (capacity < 0) return false;
  std::lock_guard<std::mutex> guard(lock_);
  if (capacity_ != static_cast<size_t>(capacity) || !text_) {
    capacity_ = static_cast<size_t>(capacity);
    text_ = capacity_ > 0 ? std::make_unique_for_overwrite<char[]>(capacity_) : nullptr;
  }
  used_ = 0;
  return true;
}

void CTraceBuffer::ReleaseTrace() {
  std::lock_guard<std::mutex> guard(lock_);
  text_.reset();
  capacity_ = 0;
  used_ = 0;
}

std::string CTraceBuffer::TraceText() const {
  std::lock_guard<std::mutex> guard(lock_);
  return used_ > 0 ? std::string(text_.get(), used_) : std::string();
}

std::string CTraceBuffer::FormatLine(char direction, int32_t tick, const uint8_t* bytes, int count) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char prefix[32];
  const int prefixLength = std::snprintf(prefix, sizeof prefix, "%c[% 8d]: ", direction, static_cast<int>(tick));
  std::string line(prefix, static_cast<size_t>(prefixLength));
  line.reserve(line.size() + static_cast<size_t>(count) * 3 + 4);
  for (int i = 0; i < count; ++i) {
    if (i > 0) line.push_back(' ');
    line.push_back(kHex[bytes[i] >> 4]);
    line.push_back(kHex[bytes[i] & 0x0F]);
  }
  line.append("\r\n\r\n");
  return line;
}

void CTraceBuffer::Append(char direction, const uint8_t* bytes, int count) {
  if (!bytes || count <= 0) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (capacity_ == 0) return;
  }
  // Formatting happens outside the lock; only the copy is serialised.
  const std::string line = FormatLine(direction, static_cast<int32_t>(clock_.Now()), bytes, count);
  std::lock_guard<std::mutex> guard(lock_);
  const size_t capacity = capacity_;
  if (capacity == 0) return;
  if (used_ + line.size() > capacity) used_ = 0;
  // A line longer than the whole buffer keeps only its beginning.
  const size_t n = std::min(line.size(), capacity);
  std::memcpy(text_.get() + used_, line.data(), n);
  used_ += n;
}

}  // namespace pelmark
