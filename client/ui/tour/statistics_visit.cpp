#include "ui/tour/statistics_visit.h"

#include "ui/views/realtime_statistics/statistics_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitStatistics(StatisticsView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
