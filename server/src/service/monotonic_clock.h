#pragma once
// Widens the wrapping 32-bit millisecond tick into a 64-bit count that never
// wraps, for scheduling. Call Now() at least once per 24 days.
#include <cstdint>

#include "codec/tick.h"

namespace sandrel {

class MonotonicClock {
 public:
  explicit MonotonicClock(const pelmark::TickSource& tick) : tick_(tick), last_(tick.Now()) {}
  int64_t Now() {
    const uint32_t raw = tick_.Now();
    now_ += static_cast<uint32_t>(raw - last_);
    last_ = raw;
    return now_;
  }

 private:
  const pelmark::TickSource& tick_;
  uint32_t last_;
  int64_t now_ = 0;
};

}  // namespace sandrel
