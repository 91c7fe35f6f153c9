#include "ui/tour/level_visit.h"

#include "ui/views/remaining_level/level_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitLevel(LevelView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
