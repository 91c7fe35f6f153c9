#pragma once
// The demo tour's visit of LevelView: waits for the device list, presses
// "刷新" as the operator would and reports the tiles.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class LevelView;

void VisitLevel(LevelView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
