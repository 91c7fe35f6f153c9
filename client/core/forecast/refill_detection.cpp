/*
 * Finds refills as rises between neighbouring points above a capacity-scaled threshold.
 */
#include "core/forecast/refill_detection.h"

#include <algorithm>

namespace quarnel::forecast {

int32_t RefillThresholdKg(uint32_t capacityKg) {
  // Integer division: 30000 gives 600, while 2000 gives 40, raised to 100.
  return std::max<int32_t>(100, static_cast<int32_t>(capacityKg / 50));
}

std::vector<size_t> RefillEnds(std::span<const WeightPoint> points, int32_t thresholdKg) {
  std::vector<size_t> ends;
  for (size_t i = 1; i < points.size(); ++i)
    if (points[i].kg - points[i - 1].kg > thresholdKg) ends.push_back(i);
  return ends;
}

}  // namespace quarnel::forecast
