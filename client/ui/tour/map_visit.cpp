#include "ui/tour/map_visit.h"

#include "ui/views/map/map_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitMap(MapView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
