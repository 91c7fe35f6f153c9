#pragma once
// The upper end of the history curve's Y axis, in kilograms: chosen from the
// weights of an answer, or typed by the operator.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/datacenter/weight_history_query.h"

namespace quarnel::ui {

namespace history_curve {

// One step of the leading digit above the heaviest weight of the answer
// (7 -> 10, 100 -> 200, 2,345 -> 3,000, 15,000,000 -> 16,000,000); 0 when a
// weight is 2^31 kg or more; 1 for no points; at most INT32_MAX.
int32_t AutomaticYMaximum(const std::vector<quarnel::WeightPoint>& points);

// The value of the leading digits of a typed text, 0 when there are none, at
// most INT32_MAX.
int32_t YMaximumFromText(const QString& text);

}  // namespace history_curve

}  // namespace quarnel::ui
