#pragma once
// The demo tour's visit of RefillPlanView: waits for the forecasts, reports
// how many tanks the plan holds and how many are due within 24 h, and
// exports the plan into the working folder.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class RefillPlanView;

void VisitRefillPlan(RefillPlanView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
