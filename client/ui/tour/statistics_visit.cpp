/*
 * Waits up to 30 s for the statistics view to count a tank, then reports the count. The report and
 * done come even when the wait runs out.
 */
#include "ui/tour/statistics_visit.h"

#include "ui/tour/tour_wait.h"
#include "ui/views/realtime_statistics/statistics_view.h"

namespace quarnel::ui {

namespace {

constexpr int kWaitLimitMs = 30000;

}  // namespace

void VisitStatistics(StatisticsView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kWaitLimitMs, [&view] { return view.TankCount() > 0; },
      [&view, &guide, done](bool) {
        guide.Report(QStringLiteral("view 实时统计: %1 tanks").arg(view.TankCount()));
        done();
      });
}

}  // namespace quarnel::ui
