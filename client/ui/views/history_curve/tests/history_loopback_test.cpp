// The history view against the real link library and the real data server
// with its demo world on loopback: the last day of one demo tank.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "ui/views/history_curve/history_curve_view.h"
#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/history_curve/y_axis_maximum.h"
#include "ui/views/tests/demo_login.h"

using namespace quarnel::ui;

using views_testing::DemoLogin;
using views_testing::MiddlePane;

class HistoryLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void lastDayOfTheFirstDemoTank() {
    DemoLogin demo;
    QVERIFY(demo.Start());
    QVERIFY(demo.WaitForDevices());
    quarnel::DataCenter& dc = *demo.dataCenter;

    HistoryCurveView view(dc);
    MiddlePane pane(dc, view);
    view.TankList()->showPopup();
    view.TankList()->hidePopup();
    QCOMPARE(view.TankList()->count(), int(dc.Devices().size()));
    view.TankList()->setCurrentIndex(0);
    QCOMPARE(view.TankList()->currentText(), QStringLiteral("BJ-001"));

    const QDateTime now = QDateTime::currentDateTime();
    view.StartDate()->setDate(now.addDays(-1).date());
    view.StartTime()->setTime(now.time());
    view.EndDate()->setDate(now.date());
    view.EndTime()->setTime(now.time());
    view.Button(HistoryCurveView::kQueryButton)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!view.CurrentCurve().samples.empty(), 15000);
    // The answer's notification sets the maximum after the samples are in.
    QTRY_VERIFY_WITH_TIMEOUT(view.YMaxEdit()->text().toInt() > 1, 5000);

    const CurveFrame curve = view.CurrentCurve();
    QCOMPARE(curve.samples.size(), size_t(history_curve::kMaxPoints));  // a sample every 10 minutes
    uint32_t heaviest = 0;
    for (const quarnel::WeightSample& s : curve.samples) heaviest = std::max(heaviest, s.weightKg);
    QVERIFY(heaviest > 0);
    QVERIFY2(uint32_t(view.YMaximum()) > heaviest,
             qPrintable(QStringLiteral("%1 for %2").arg(view.YMaximum()).arg(heaviest)));
    QCOMPARE(view.YMaximum(), history_curve::AutomaticYMaximum(curve.samples));
    QCOMPARE(view.YMaxEdit()->text(), QString::number(view.YMaximum()));
    QCOMPARE(dc.Settings().historyYMax, view.YMaximum());
    QCOMPARE(curve.layout.dots.size(), curve.samples.size());
    for (const quarnel::WeightSample& s : curve.samples) {
      const QDateTime at(QDate(s.time.year, s.time.month, s.time.day),
                         QTime(s.time.hour, s.time.minute, s.time.second));
      QVERIFY(at >= now.addDays(-1).addSecs(-1) && at <= now.addSecs(1));
    }
  }
};

QTEST_MAIN(HistoryLoopbackTest)
#include "history_loopback_test.moc"

