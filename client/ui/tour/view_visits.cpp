#include "ui/tour/view_visits.h"

#include <QWidget>

#include "ui/tour/device_list_visit.h"
#include "ui/tour/dispensing_visit.h"
#include "ui/tour/history_curve_visit.h"
#include "ui/tour/level_visit.h"
#include "ui/tour/map_visit.h"
#include "ui/tour/statistics_visit.h"
#include "ui/tour/user_list_visit.h"

namespace quarnel::ui {

namespace {

// Calls visit when the view is of that class.
template <typename View>
bool Visit(QWidget* widget, void (*visit)(View&, TourGuide&, std::function<void()>), TourGuide& guide,
           std::function<void()>& done) {
  auto* view = qobject_cast<View*>(widget);
  if (!view) return false;
  visit(*view, guide, std::move(done));
  return true;
}

}  // namespace

void VisitView(QWidget* view, TourGuide& guide, std::function<void()> done) {
  if (Visit(view, VisitDeviceList, guide, done) || Visit(view, VisitUserList, guide, done) ||
      Visit(view, VisitDispensing, guide, done) || Visit(view, VisitHistoryCurve, guide, done) ||
      Visit(view, VisitLevel, guide, done) || Visit(view, VisitStatistics, guide, done) ||
      Visit(view, VisitMap, guide, done))
    return;
  done();
}

}  // namespace quarnel::ui
