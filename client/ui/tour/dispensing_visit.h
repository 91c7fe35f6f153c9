#pragma once
// The demo tour's visit of DispensingView: once the device list is in, the
// last seven days as an operator would ask for them, then the table's size
// and its export into the tour's working folder.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class DispensingView;

void VisitDispensing(DispensingView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
