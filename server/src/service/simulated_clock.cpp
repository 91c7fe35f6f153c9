/*
 * Supplies the system clock in milliseconds and maps real time elapsed since construction,
 * multiplied by the scale, onto the chosen or real start.
 */
#include "service/simulated_clock.h"

#include <chrono>

namespace sandrel {

SimulatedClock::RealClockMs SimulatedClock::SystemClockMs() {
  return [] {
    return static_cast<int64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  };
}

SimulatedClock::SimulatedClock(RealClockMs real, int64_t scale, std::optional<int64_t> start)
    : real_(std::move(real)), scale_(scale), realStartMs_(real_()), startMs_(start ? *start * 1000 : realStartMs_) {}

int64_t SimulatedClock::Now() const {
  const int64_t elapsedMs = real_() - realStartMs_;
  // Example: scale 60, start 1000 s, 2000 ms elapsed gives (1,000,000 + 120,000) / 1000 = 1120 s.
  return (startMs_ + elapsedMs * scale_) / 1000;
}

}  // namespace sandrel
