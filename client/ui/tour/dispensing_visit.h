#pragma once
// The demo tour's visit of DispensingView (to be written with the view).
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class DispensingView;

void VisitDispensing(DispensingView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
