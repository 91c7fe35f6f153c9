// The demo tour's visit of the history view over the core and the
// in-process link: the tank and range it asks for and the line it prints.
#include "ui/tour/history_curve_visit.h"

#include <QtTest>

#include "core/datacenter/tests/report_answers.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/history_curve/tests/curve_points.h"
#include "ui/views/tests/fake_core.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::testing::PlacedWeightHistoryQueries;
using quarnel::testing::QueueWeightHistoryAnswer;

namespace {

constexpr int kWaitMs = 10000;

class RecordingGuide : public TourGuide {
 public:
  QStringList lines;
  QList<int> failures;
  void Report(const QString& line) override { lines << line; }
  void Save(QWidget&, const QString& name) override { lines << QStringLiteral("picture ") + name; }
  QString WorkingFolder() const override { return QDir::tempPath(); }
  void Fail(int exitCode, const QString& why) override {
    failures << exitCode;
    lines << QStringLiteral("failed: ") + why;
  }
};

QDateTime DateTimeOf(const quarnel::CalendarTime& t) {
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

}  // namespace

class HistoryCurveVisitTest : public QObject {
  Q_OBJECT
 private slots:
  void visitAsksForTheLastDayOfTheFirstTank_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("failures");
    QTest::newRow("answered") << 0 << QStringList{QStringLiteral("view 历史曲线: 3 points, Y max 3000")}
                              << QList<int>{};
    QTest::newRow("refused") << 2
                             << QStringList{QStringLiteral("failed: no weight history answer within 30 s"),
                                            QStringLiteral("view 历史曲线: 0 points, Y max 0")}
                             << QList<int>{7};
  }
  void visitAsksForTheLastDayOfTheFirstTank() {
    QFETCH(int, result);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, failures);
    FakeCore fake({{"B2", "公司", "工地"}, {"A1", "公司", "工地"}});
    HistoryCurveView view(*fake);
    RecordingGuide guide;
    bool done = false;
    VisitHistoryCurve(view, guide, [&] { done = true; });
    // The visit waits for the device list before it fills the drop-down.
    QTest::qWait(300);
    QVERIFY(PlacedWeightHistoryQueries().empty());
    QVERIFY(fake.Refresh());
    QVERIFY(quarnel::testing::AnswerDeviceInfoBatch());
    QVERIFY(QTest::qWaitFor([] { return !PlacedWeightHistoryQueries().empty(); }, kWaitMs));
    const QDateTime now = QDateTime::currentDateTime();
    const quarnel::WeightHistoryQuery query = PlacedWeightHistoryQueries().front().query;
    QCOMPARE(query.tankNo, std::string("A1"));
    const QDateTime to = DateTimeOf(query.to);
    QVERIFY(to <= now && to > now.addSecs(-60));
    QCOMPARE(DateTimeOf(query.from), to.addDays(-1));
    QueueWeightHistoryAnswer(curve_testing::Points({800, 2345, 12}), result);
    QVERIFY(QTest::qWaitFor([&] { return done; }, kWaitMs));
    QCOMPARE(guide.lines, lines);
    QCOMPARE(guide.failures, failures);
  }
};

QTEST_MAIN(HistoryCurveVisitTest)
#include "history_curve_visit_test.moc"
