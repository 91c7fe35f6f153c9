#pragma once
// Weight points for the history curve's tests and benchmark: one every ten
// minutes from 1 March 2025, 08:00:30.
#include <cstdint>
#include <vector>

#include "core/datacenter/weight_history_query.h"

namespace curve_testing {

inline quarnel::WeightPoint Point(uint32_t weightKg, int index = 0) {
  quarnel::WeightPoint p;
  p.weightKg = weightKg;
  const int minutes = 8 * 60 + 10 * index;
  p.time.year = 2025;
  p.time.month = 3;
  p.time.day = 1 + minutes / (24 * 60);
  p.time.hour = minutes / 60 % 24;
  p.time.minute = minutes % 60;
  p.time.second = 30;
  return p;
}

inline std::vector<quarnel::WeightPoint> Points(const std::vector<uint32_t>& weights) {
  std::vector<quarnel::WeightPoint> points;
  for (size_t i = 0; i < weights.size(); ++i) points.push_back(Point(weights[i], static_cast<int>(i)));
  return points;
}

inline std::vector<quarnel::WeightPoint> Steady(int count, uint32_t weightKg) {
  return Points(std::vector<uint32_t>(static_cast<size_t>(count), weightKg));
}

}  // namespace curve_testing
