/*
 * Hands the widget to the visit for its class by trying a qobject_cast to each view class in turn.
 * The first match takes done and ends the chain. A widget that matches none, null included, has
 * done called at once.
 */
#include "ui/tour/view_visits.h"

#include <QWidget>

#include "ui/tour/device_list_visit.h"
#include "ui/tour/dispensing_visit.h"
#include "ui/tour/history_curve_visit.h"
#include "ui/tour/level_visit.h"
#include "ui/tour/map_visit.h"
#include "ui/tour/refill_plan_visit.h"
#include "ui/tour/statistics_visit.h"
#include "ui/tour/user_list_visit.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/map/map_view.h"
#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/refill_plan/refill_plan_view.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/user_list/user_list_view.h"

namespace quarnel::ui {

namespace {

// Calls visit when the view is of that class.
template <typename View>
bool Visit(QWidget* widget, void (*visit)(View&, TourGuide&, std::function<void()>), TourGuide& guide,
           std::function<void()>& done) {
  auto* view = qobject_cast<View*>(widget);
  if (!view) return false;
  // done is moved into the visit, so the caller's copy is empty after a match. This holds because
  // || stops trying further classes at the first true.
  visit(*view, guide, std::move(done));
  return true;
}

}  // namespace

void VisitView(QWidget* view, TourGuide& guide, std::function<void()> done) {
  if (Visit(view, VisitDeviceList, guide, done) || Visit(view, VisitUserList, guide, done) ||
      Visit(view, VisitDispensing, guide, done) || Visit(view, VisitHistoryCurve, guide, done) ||
      Visit(view, VisitLevel, guide, done) || Visit(view, VisitStatistics, guide, done) ||
      Visit(view, VisitMap, guide, done) || Visit(view, VisitRefillPlan, guide, done))
    return;
  // Reached only when no class matched, so done has not been moved away yet.
  done();
}

}  // namespace quarnel::ui
