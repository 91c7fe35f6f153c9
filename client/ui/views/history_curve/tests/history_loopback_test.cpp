// The history view against the real link library and the real data server
// with its demo world on loopback: the last day of one demo tank.
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/history_curve/y_axis_maximum.h"
#include "ui/views/tests/demo_login.h"
#include "ui/widgets/popup_announcing_combo_box.h"

using namespace quarnel::ui;

using views_testing::DemoLogin;

class HistoryLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void lastDayOfTheFirstDemoTank() {
    DemoLogin demo;
    QVERIFY(demo.Start());
    QVERIFY(demo.WaitForDevices());
    Core& core = *demo.core;

    HistoryCurveView view(core);
    view.TankList()->showPopup();
    view.TankList()->hidePopup();
    QCOMPARE(view.TankList()->count(), int(core.Devices()->rows.size()));
    view.TankList()->setCurrentIndex(0);
    QCOMPARE(view.TankList()->currentText(), QStringLiteral("BJ-001"));

    const QDateTime now = QDateTime::currentDateTime();
    view.StartDate()->setDate(now.addDays(-1).date());
    view.StartTime()->setTime(now.time());
    view.EndDate()->setDate(now.date());
    view.EndTime()->setTime(now.time());
    view.QueryButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!view.CurrentCurve().points.empty(), 15000);
    QVERIFY(view.YMaxEdit()->text().toInt() > 1);

    const CurveFrame curve = view.CurrentCurve();
    // A sample every 10 minutes over the day, every one of them drawn.
    QVERIFY2(curve.points.size() >= 144 && curve.points.size() <= 145, qPrintable(QString::number(curve.points.size())));
    QCOMPARE(view.SampleCount(), int(curve.points.size()));
    uint32_t heaviest = 0;
    for (const quarnel::WeightPoint& p : curve.points) heaviest = std::max(heaviest, p.weightKg);
    QVERIFY(heaviest > 0);
    QVERIFY2(uint32_t(view.YMaximum()) > heaviest,
             qPrintable(QStringLiteral("%1 for %2").arg(view.YMaximum()).arg(heaviest)));
    QCOMPARE(view.YMaximum(), history_curve::AutomaticYMaximum(curve.points));
    QCOMPARE(view.YMaxEdit()->text(), QString::number(view.YMaximum()));
    QCOMPARE(core.Settings().historyYMax, view.YMaximum());
    QCOMPARE(size_t(curve.layout.samplesInSpan), curve.points.size());
    for (const quarnel::WeightPoint& p : curve.points) {
      const QDateTime at(QDate(p.time.year, p.time.month, p.time.day),
                         QTime(p.time.hour, p.time.minute, p.time.second));
      QVERIFY(at >= now.addDays(-1).addSecs(-1) && at <= now.addSecs(1));
    }
  }
};

QTEST_MAIN(HistoryLoopbackTest)
#include "history_loopback_test.moc"
