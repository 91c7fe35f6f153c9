#pragma once
// The server's clock of Unix seconds: the real clock, or a clock that runs
// `scale` times faster from the moment it was made (--time-scale), for demos
// and tests, optionally from a chosen moment instead of the real one
// (--start-time). Every time the server reports follows it.
#include <cstdint>
#include <functional>
#include <optional>

namespace sandrel {

class SimulatedClock {
 public:
  // Unix time in milliseconds.
  using RealClockMs = std::function<int64_t()>;
  static RealClockMs SystemClockMs();

  // `start` (Unix seconds): where the clock starts; the real time when unset.
  SimulatedClock(RealClockMs real, int64_t scale, std::optional<int64_t> start = std::nullopt);
  // Unix seconds: the start, plus the real time since, times the scale.
  int64_t Now() const;

 private:
  RealClockMs real_;
  int64_t scale_;
  int64_t realStartMs_;
  int64_t startMs_;
};

}  // namespace sandrel
