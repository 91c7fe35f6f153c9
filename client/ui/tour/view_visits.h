#pragma once
// The demo tour's visit of each operator view, through the view's public
// accessors: exercise what an operator would, report the view's
// "view NAME: ..." line through the guide, then call done (exactly once,
// later or at once) on the user-interface thread. The tour saves a picture
// of the main window after done.
#include <functional>

#include "ui/tour/tour_guide.h"

class QWidget;

namespace quarnel::ui {

// Visits the view in the middle pane; a widget that is no operator view is
// done at once.
void VisitView(QWidget* view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
