/*
 * Waits up to 30 s for the forecasts and reports the plan's size. It then exports the plan into
 * the working folder even when none arrived. A missing forecast and a failed export each mark exit
 * code 8, but done is still called.
 */
#include "ui/tour/refill_plan_visit.h"

#include <QDir>

#include "ui/tour/tour_wait.h"
#include "ui/views/refill_plan/refill_plan_rows.h"
#include "ui/views/refill_plan/refill_plan_view.h"

namespace quarnel::ui {

namespace {

constexpr int kWaitLimitMs = 30000;

}  // namespace

// The forecasts come with the background dispensing summary, shortly after
// the device list.
void VisitRefillPlan(RefillPlanView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kWaitLimitMs, [&view] { return view.Forecasts() > 0; },
      [&view, &guide, done](bool forecasts) {
        guide.Report(QStringLiteral("view 补料计划: %1 tanks, %2 due within 24 h")
                         .arg(view.TankCount())
                         .arg(view.DueWithin24Hours()));
        if (!forecasts) guide.Fail(8, QStringLiteral("no forecast within 30 s"));
        // The export name is converted from UTF-8 and joined to the working folder. An empty
        // reason from ExportPlan means success.
        const QString path = QDir(guide.WorkingFolder()).filePath(QString::fromUtf8(refill_plan::kDefaultExportName));
        if (const QString reason = view.ExportPlan(path); reason.isEmpty())
          guide.Report(QStringLiteral("exported %1").arg(path));
        else
          guide.Fail(8, QStringLiteral("export to %1 failed: %2").arg(path, reason));
        done();
      });
}

}  // namespace quarnel::ui
