#pragma once
// The demo tour's visit of MapView: waits until the markers are placed and
// every position has arrived, shows every tank, reports the number of
// markers on the page and gives the page a moment to draw them.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class MapView;

void VisitMap(MapView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
