#pragma once
// When a tank reaches its alarm weight and when it runs empty, from its
// remaining weight and its usual use: the likely time from the mean working
// day, a range from the 80th (earliest) and 20th (latest) percentile of the
// working days seen. No forecast ("—") when there is too little to go on.
#include <cstdint>
#include <optional>
#include <string>

#include "core/forecast/use_profile.h"

namespace quarnel::forecast {

// Days of use needed before a forecast is made.
inline constexpr int kMinDaysSeen = 3;
// Forecasts reach this far; a later time is "beyond the horizon".
inline constexpr int64_t kHorizonSeconds = 60 * 86400;

struct TankLevel {
  int64_t now = 0;
  int32_t remainingKg = 0;  // -1: the reading is not a weight
  int32_t alarmKg = 0;
  uint32_t capacityKg = 0;
};

// A moment with its range; an unset time lies beyond the horizon.
struct ForecastTime {
  std::optional<int64_t> likely;
  std::optional<int64_t> earliest;
  std::optional<int64_t> latest;
  bool operator==(const ForecastTime&) const = default;
};

struct TankForecast {
  bool available = false;
  std::string missingReason;  // why there is none (a tooltip), else empty
  double dailyUseKg = 0;      // a usual working day's use
  bool atAlarm = false;       // already at or below the alarm weight
  ForecastTime alarm;         // reaches the alarm weight (now when atAlarm)
  ForecastTime empty;         // runs empty
  bool operator==(const TankForecast&) const = default;
};

TankForecast ForecastTank(const TankLevel& level, const UseProfile& profile);

// The moment `kg` will have been used from `now` at `workdayKg` a working day
// spread as the profile says; none when it lies beyond the horizon.
std::optional<int64_t> TimeToUse(int64_t now, double kg, double workdayKg, const UseProfile& profile);

// The p-th percentile (0..1) of the values, interpolated; 0 for none.
double Percentile(std::vector<double> values, double p);

}  // namespace quarnel::forecast
