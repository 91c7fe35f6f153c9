#include "ui/views/history_curve/y_axis_maximum.h"

#include <algorithm>
#include <limits>

namespace quarnel::ui {

namespace history_curve {

int32_t AutomaticYMaximum(const std::vector<quarnel::WeightPoint>& points) {
  if (points.empty()) return 1;
  uint32_t heaviest = 1;
  for (const quarnel::WeightPoint& point : points) heaviest = std::max(heaviest, point.weightKg);
  if (heaviest > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return 0;
  for (int64_t step = 1'000'000; step >= 10; step /= 10) {
    const int64_t leading = heaviest / step;
    if (leading >= 1)
      return static_cast<int32_t>(std::min<int64_t>((leading + 1) * step, std::numeric_limits<int32_t>::max()));
  }
  return 10;
}

int32_t YMaximumFromText(const QString& text) {
  int64_t value = 0;
  for (const QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    value = std::min<int64_t>(value * 10 + (c.unicode() - '0'), std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(value);
}

}  // namespace history_curve

}  // namespace quarnel::ui
