#pragma once
// What a tank usually uses: a working day's use as seen day by day, how much
// less a Sunday takes, and how a day's use spreads over its hours (site time).
//
// Learned from the server's daily dispensing totals and from the weights the
// program saw. Refills (rises) are left out of the use. A reading that stood
// still for hours and then dropped far more than usual (a stuck reading, a
// device offline) has its drop spread over the still stretch: it counts for
// the days, never for the hours, whose timing it does not show. A still
// stretch without such a drop (a night, a paused site) is time without use.
#include <array>
#include <cstdint>
#include <vector>

#include "core/forecast/weight_series.h"

namespace quarnel::forecast {

struct UseProfile {
  std::vector<double> workdayUses;  // kg of each complete Monday..Saturday seen, oldest first
  std::vector<double> sundayUses;   // kg of each complete Sunday seen
  double sundayFactor = 1;          // a Sunday's use against a working day's
  std::array<double, 24> hourShare{};  // share of a day's use in each site hour; sums to 1
  double hoursLearned = 0;          // hours of weights behind hourShare (0: the usual working day)
  int DaysSeen() const { return static_cast<int>(workdayUses.size() + sundayUses.size()); }
};

// The days looked at: the last kLearnDays complete days before `now`.
inline constexpr int kLearnDays = 28;
// A day counts from the weights when they cover this much of it.
inline constexpr int64_t kCompleteDayCover = 20 * 3600;
// Readings unchanged this long are a still stretch (see above).
inline constexpr int64_t kStillStretch = 3 * 3600;
// Points further apart than this (the program was closed) say nothing.
inline constexpr int64_t kLongestGap = 3 * 3600;

// The usual working day of a site: 07:00-19:00, less at lunch, little at night.
const std::array<double, 24>& UsualHourShare();

UseProfile LearnUseProfile(const UseHistory& history, uint32_t capacityKg, int64_t now);

}  // namespace quarnel::forecast
