#pragma once
// The server's clock of Unix seconds: the real clock, or a clock that runs
// `scale` times faster from the moment it was made (--time-scale), for demos
// and tests. Every time the server reports follows it.
#include <cstdint>
#include <functional>

namespace sandrel {

class SimulatedClock {
 public:
  // Unix time in milliseconds.
  using RealClockMs = std::function<int64_t()>;
  static RealClockMs SystemClockMs();

  SimulatedClock(RealClockMs real, int64_t scale);
  // Unix seconds: the start, plus the real time since, times the scale.
  int64_t Now() const;

 private:
  RealClockMs real_;
  int64_t scale_;
  int64_t startMs_;
};

}  // namespace sandrel
