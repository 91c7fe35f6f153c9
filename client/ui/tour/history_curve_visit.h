#pragma once
// The demo tour's visit of HistoryCurveView (to be written with the view).
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class HistoryCurveView;

void VisitHistoryCurve(HistoryCurveView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
