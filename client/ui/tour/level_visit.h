#pragma once
// The demo tour's visit of LevelView (to be written with the view).
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class LevelView;

void VisitLevel(LevelView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
