#pragma once
// Random numbers addressed by their inputs (seed, key, time, purpose) instead
// of drawn from a stream: the same question always gets the same answer, so
// the world does not depend on how often or in which order it is asked.
#include <cstdint>
#include <initializer_list>

namespace sandrel::world {

// SplitMix64's finalizer over each part in turn.
inline uint64_t HashOf(std::initializer_list<uint64_t> parts) {
  uint64_t h = 0x6A09E667F3BCC909ULL;  // any fixed start
  for (const uint64_t part : parts) {
    uint64_t z = h ^ (part + 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    h = z ^ (z >> 31);
  }
  return h;
}

// Uniform in [0, 1).
inline double UnitOf(std::initializer_list<uint64_t> parts) {
  return static_cast<double>(HashOf(parts) >> 11) * 0x1.0p-53;
}

// Uniform in [low, high).
inline double BetweenOf(double low, double high, std::initializer_list<uint64_t> parts) {
  return low + (high - low) * UnitOf(parts);
}

// What a number is for, so that two questions about the same tank and time
// get unrelated answers.
enum class Purpose : uint64_t {
  kDailyUse = 1,
  kDayFactor,
  kTickNoise,
  kSundayShare,
  kTruckDelay,
  kTruckDelayJitter,
  kFillLevel,
  kFillJitter,
  kScheduled,
  kSchedulePeriod,
  kScheduleHour,
  kPausing,
  kPauseStart,
  kPauseLength,
  kSticky,
  kStuckStart,
  kStuckLength,
  kOnlineToggle,
  kStartLevel,
};

inline uint64_t P(Purpose purpose) { return static_cast<uint64_t>(purpose); }

}  // namespace sandrel::world
