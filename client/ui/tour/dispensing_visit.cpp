#include "ui/tour/dispensing_visit.h"

#include "ui/views/dispensing/dispensing_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitDispensing(DispensingView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
