#include "ui/tour/dispensing_visit.h"

#include <QDateEdit>
#include <QDir>
#include <QPushButton>

#include "ui/tour/tour_wait.h"
#include "ui/views/dispensing/dispensing_export.h"
#include "ui/views/dispensing/dispensing_view.h"

namespace quarnel::ui {

namespace {

constexpr int kTourWaitLimitMs = 30000;
// The tour asks for the last seven days, today included.
constexpr int kTourDays = 7;

// Reports the table once the answer is in, and exports it into the working
// folder.
void ReportAndExport(DispensingView& view, TourGuide& guide, const std::function<void()>& done, bool answered) {
  const dispensing::DispensingCopy& copy = view.Copy();
  guide.Report(QStringLiteral("view 打料统计: %1 rows, %2 days").arg(copy.rows).arg(copy.days));
  if (!answered) {
    guide.Fail(6, QStringLiteral("no dispensing answer within 30 s"));
  } else if (copy.Empty()) {
    guide.Fail(6, QStringLiteral("the dispensing answer holds no data to export"));
  } else {
    const QString path = QDir(guide.WorkingFolder()).filePath(dispensing::kDefaultExportName);
    if (const QString reason = view.ExportTable(path); reason.isEmpty())
      guide.Report(QStringLiteral("exported %1").arg(path));
    else
      guide.Fail(6, QStringLiteral("export to %1 failed: %2").arg(path, reason));
  }
  done();
}

}  // namespace

// Waits for the device list (the query names its tanks), then asks as an
// operator would and waits until the query has ended.
void VisitDispensing(DispensingView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kTourWaitLimitMs, [&view] { return view.HasTanks(); },
      [&view, &guide, done](bool) {
        const QDate today = QDate::currentDate();
        view.FirstDayPicker()->setDate(today.addDays(1 - kTourDays));
        view.LastDayPicker()->setDate(today);
        const int answersBefore = view.Answers();
        view.QueryButton()->click();
        TourWaitUntil(
            &view, kTourWaitLimitMs,
            [&view, answersBefore] { return view.Answers() != answersBefore || !view.QueryPending(); },
            [&view, &guide, done, answersBefore](bool) {
              ReportAndExport(view, guide, done, view.Answers() != answersBefore);
            });
      });
}

}  // namespace quarnel::ui
