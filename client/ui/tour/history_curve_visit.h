#pragma once
// The demo tour's visit of HistoryCurveView: once the device list is in, the
// last day of the first tank of the drop-down, then the number of points
// drawn and the Y maximum.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class HistoryCurveView;

void VisitHistoryCurve(HistoryCurveView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
