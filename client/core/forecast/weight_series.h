#pragma once
// What the forecast learns from: a tank's weights as the program saw them and
// its daily dispensing totals as the server keeps them.
#include <cstdint>
#include <vector>

namespace quarnel::forecast {

struct WeightPoint {
  int64_t time = 0;  // Unix seconds
  int32_t kg = 0;
  bool operator==(const WeightPoint&) const = default;
};

struct DayTotal {
  int64_t siteDay = 0;  // SiteDayOf
  double kg = 0;
  bool operator==(const DayTotal&) const = default;
};

struct UseHistory {
  std::vector<WeightPoint> weights;  // in time order
  std::vector<DayTotal> dispensed;   // complete days only
};

}  // namespace quarnel::forecast
