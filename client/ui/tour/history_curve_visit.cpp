#include "ui/tour/history_curve_visit.h"

#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QTimeEdit>

#include "ui/tour/tour_wait.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/widgets/popup_announcing_combo_box.h"

namespace quarnel::ui {

namespace {

constexpr int kTourWaitLimitMs = 30000;

// Asks for the last day of the first tank by tank number, as an operator
// would with the drop-down, and reports what the curve shows.
void AskForTheLastDay(HistoryCurveView& view, TourGuide& guide, const std::function<void()>& done) {
  view.RefillTanks();
  view.TankList()->setCurrentIndex(0);
  const QDateTime now = QDateTime::currentDateTime();
  const QDateTime dayBefore = now.addDays(-1);
  view.StartDate()->setDate(dayBefore.date());
  view.StartTime()->setTime(dayBefore.time());
  view.EndDate()->setDate(now.date());
  view.EndTime()->setTime(now.time());
  const int answersBefore = view.Answers();
  view.QueryButton()->click();
  TourWaitUntil(
      &view, kTourWaitLimitMs,
      [&view, answersBefore] { return view.Answers() != answersBefore || !view.QueryPending(); },
      [&view, &guide, done, answersBefore](bool) {
        if (view.Answers() == answersBefore) guide.Fail(7, QStringLiteral("no weight history answer within 30 s"));
        guide.Report(QStringLiteral("view 历史曲线: %1 points, Y max %2")
                         .arg(view.SampleCount())
                         .arg(view.YMaximum()));
        done();
      });
}

}  // namespace

// Waits for the device list before it fills the drop-down.
void VisitHistoryCurve(HistoryCurveView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kTourWaitLimitMs, [&view] { return view.HasTanks(); },
      [&view, &guide, done](bool) { AskForTheLastDay(view, guide, done); });
}

}  // namespace quarnel::ui
