#pragma once
// The millisecond tick: CLOCK_MONOTONIC as a wrapping unsigned 32-bit count,
// and a clock interface so that tests can drive time by hand.
#include <atomic>
#include <cstdint>

namespace pelmark {

uint32_t SystemTick();

// Milliseconds from stored to now with the wrap guard: a stored time later
// than now is first set to now.
inline uint32_t ElapsedSince(uint32_t& stored, uint32_t now) {
  if (stored > now) stored = now;
  return now - stored;
}

class TickSource {
 public:
  virtual ~TickSource() = default;
  virtual uint32_t Now() const = 0;
};

class SystemTickSource final : public TickSource {
 public:
  uint32_t Now() const override { return SystemTick(); }
  static const SystemTickSource& Instance();
};

// A clock that moves only when told to.
class ManualTickSource final : public TickSource {
 public:
  explicit ManualTickSource(uint32_t start = 1000) : now_(start) {}
  uint32_t Now() const override { return now_.load(std::memory_order_acquire); }
  void Advance(uint32_t ms) { now_.fetch_add(ms, std::memory_order_acq_rel); }
  void Set(uint32_t ms) { now_.store(ms, std::memory_order_release); }

 private:
  std::atomic<uint32_t> now_;
};

}  // namespace pelmark
