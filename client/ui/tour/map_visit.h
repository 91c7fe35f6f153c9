#pragma once
// The demo tour's visit of MapView (to be written with the view).
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class MapView;

void VisitMap(MapView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
