#pragma once
// The demo tour's visit of MapView: waits until the markers are placed and
// every position has arrived, reports how many markers the page holds and
// how many are in view, saves a picture of the fleet ("map-fleet"), then
// locates the first low tank by number (or the first tank) and waits for its
// pop-up; the tour's own picture of the view shows the located tank.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class MapView;

void VisitMap(MapView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
