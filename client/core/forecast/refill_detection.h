#pragma once
// Refills are rises of the weight: a truck adds tonnes at once, while the
// instrument's jitter moves it by a few kilograms either way. A rise is a
// refill when it is larger than the threshold; its amount is not use.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/forecast/weight_series.h"

namespace quarnel::forecast {

// The smallest rise taken for a refill: 2 % of the capacity, at least 100 kg.
int32_t RefillThresholdKg(uint32_t capacityKg);

// Indexes i of the points that end a refill (points[i-1] -> points[i] rose
// by more than thresholdKg). Points must be in time order.
std::vector<size_t> RefillEnds(std::span<const WeightPoint> points, int32_t thresholdKg);

}  // namespace quarnel::forecast
