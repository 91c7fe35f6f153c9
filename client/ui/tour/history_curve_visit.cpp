#include "ui/tour/history_curve_visit.h"

#include "ui/views/history_curve/history_curve_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitHistoryCurve(HistoryCurveView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
