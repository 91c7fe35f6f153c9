#pragma once
// Weight samples for the history curve's tests and benchmark: one every ten
// minutes from 1 March 2025, 08:00.
#include <cstdint>
#include <vector>

#include "core/datacenter/weight_sample.h"

namespace curve_testing {

inline quarnel::WeightSample Sample(uint32_t weightKg, int index = 0) {
  quarnel::WeightSample s;
  s.weightKg = weightKg;
  const int minutes = 8 * 60 + 10 * index;
  s.time.year = 2025;
  s.time.month = 3;
  s.time.day = static_cast<uint8_t>(1 + minutes / (24 * 60));
  s.time.hour = static_cast<uint8_t>(minutes / 60 % 24);
  s.time.minute = static_cast<uint8_t>(minutes % 60);
  s.time.second = 30;
  return s;
}

inline std::vector<quarnel::WeightSample> Samples(const std::vector<uint32_t>& weights) {
  std::vector<quarnel::WeightSample> samples;
  for (size_t i = 0; i < weights.size(); ++i) samples.push_back(Sample(weights[i], static_cast<int>(i)));
  return samples;
}

inline std::vector<quarnel::WeightSample> Steady(int count, uint32_t weightKg) {
  return Samples(std::vector<uint32_t>(static_cast<size_t>(count), weightKg));
}

}  // namespace curve_testing
