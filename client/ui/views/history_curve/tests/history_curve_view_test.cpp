// The history view over the core and the in-process link: the tank list,
// the query, the Y maximum from answers and from the edit, and the curve of
// the answer to the view's own query.
#include "ui/views/history_curve/history_curve_view.h"

#include <QDateEdit>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

#include "core/datacenter/tests/report_answers.h"
#include "ui/views/history_curve/curve_painter.h"
#include "ui/views/history_curve/tests/curve_points.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/popup_announcing_combo_box.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::testing::PlacedWeightHistoryQueries;
using quarnel::testing::QueueWeightHistoryAnswer;

namespace {

constexpr int kWaitMs = 5000;

std::vector<TestDevice> Tanks(const std::vector<std::string>& numbers) {
  std::vector<TestDevice> devices;
  for (const std::string& number : numbers) devices.push_back({number, "公司", "工地"});
  return devices;
}

QStringList Entries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

void DropDown(PopupAnnouncingComboBox& box) {
  box.showPopup();
  box.hidePopup();
}

FakeCoreOptions StoredYMax(int32_t yMax) {
  FakeCoreOptions options;
  options.settings.historyYMax = yMax;
  return options;
}

QDateTime DateTimeOf(const quarnel::CalendarTime& t) {
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// The range the test answers fall in: their samples are ten minutes apart
// from 08:00:30.
void ChooseTheTestRange(HistoryCurveView& view) {
  view.StartDate()->setDate(QDate(2025, 3, 1));
  view.StartTime()->setTime(QTime(8, 0));
  view.EndDate()->setDate(QDate(2025, 3, 1));
  view.EndTime()->setTime(QTime(8, 40));
}

int CountGold(const QImage& image) {
  int gold = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) gold += image.pixelColor(x, y) == history_curve::kCurveGold;
  return gold;
}

struct Fixture {
  FakeCore fake;
  HistoryCurveView view;

  explicit Fixture(const std::vector<TestDevice>& devices = Tanks({"A01"}), const FakeCoreOptions& options = {})
      : fake(devices, options), view(*fake) {
    ChooseTheTestRange(view);
  }

  // The device list in the core, with its information query answered so
  // that the view's queries go out at once.
  bool Ready() { return fake.Refresh() && quarnel::testing::AnswerDeviceInfoBatch(); }
  // "确定" as the operator presses it; true once the core has placed it.
  bool Ask() {
    const size_t before = PlacedWeightHistoryQueries().size();
    view.QueryButton()->click();
    return QTest::qWaitFor([before] { return PlacedWeightHistoryQueries().size() > before; }, kWaitMs);
  }
  // The server's answer to the query in flight; true once the view has
  // taken the end of its query.
  bool Answer(const std::vector<uint32_t>& weights) {
    QueueWeightHistoryAnswer(curve_testing::Points(weights));
    return QTest::qWaitFor([this] { return !view.QueryPending(); }, kWaitMs);
  }
  bool AskAndAnswer(const std::vector<uint32_t>& weights) { return Ask() && Answer(weights); }
};

}  // namespace

class HistoryCurveViewTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithTheStoredMaximumAndNoTanks() {
    FakeCore fake(Tanks({"A01"}), StoredYMax(2500));
    QVERIFY(fake.Refresh());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    HistoryCurveView view(*fake);
    QCOMPARE(view.YMaximum(), 2500);
    QCOMPARE(view.YMaxEdit()->text(), QStringLiteral("2500"));
    QCOMPARE(view.TankList()->count(), 0);
    for (auto [date, time] : {std::pair{view.StartDate(), view.StartTime()}, {view.EndDate(), view.EndTime()}}) {
      const QDateTime shown(date->date(), time->time());
      QVERIFY(shown >= before && shown <= QDateTime::currentDateTime());
    }
  }

  void dropDownListsTheTankNumbersSorted() {
    Fixture f(Tanks({"B2", "", "A10", "罐3", "A9"}));
    // Before the core has a device list the list stays as it was.
    DropDown(*f.view.TankList());
    QCOMPARE(f.view.TankList()->count(), 0);
    QVERIFY(f.fake.Refresh());
    DropDown(*f.view.TankList());
    QCOMPARE(Entries(*f.view.TankList()), (QStringList{"A10", "A9", "B2", "罐3"}));
    // While the link's table is not ready the core keeps its device list.
    ServeDevices(Tanks({"Z1"}));
    SetDeviceTableReady(false);
    f.fake.client->PeriodicRefresh();
    DropDown(*f.view.TankList());
    QCOMPARE(Entries(*f.view.TankList()), (QStringList{"A10", "A9", "B2", "罐3"}));
    SetDeviceTableReady(true);
    f.fake.client->PeriodicRefresh();
    QVERIFY(QTest::qWaitFor([&] { return f.fake->Devices()->rows.size() == 1; }, kWaitMs));
    DropDown(*f.view.TankList());
    QCOMPARE(Entries(*f.view.TankList()), QStringList{"Z1"});
  }

  void querySendsTheRangeAsChosen_data() {
    QTest::addColumn<bool>("chooseTank");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("one day") << true << QDateTime(QDate(2025, 3, 1), QTime(8, 5, 9))
                             << QDateTime(QDate(2025, 3, 2), QTime(8, 5, 9));
    QTest::newRow("end before start") << true << QDateTime(QDate(2025, 3, 2), QTime(23, 59, 59))
                                      << QDateTime(QDate(2025, 3, 1), QTime(0, 0, 0));
    QTest::newRow("no tank chosen") << false << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0))
                                    << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0));
  }
  void querySendsTheRangeAsChosen() {
    QFETCH(bool, chooseTank);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    Fixture f(Tanks({"罐12", "A01"}));
    QVERIFY(f.Ready());
    if (chooseTank) {
      DropDown(*f.view.TankList());
      f.view.TankList()->setCurrentIndex(1);  // sorted: "A01", "罐12"
    }
    f.view.StartDate()->setDate(from.date());
    f.view.StartTime()->setTime(from.time());
    f.view.EndDate()->setDate(to.date());
    f.view.EndTime()->setTime(to.time());
    QVERIFY(f.Ask());
    const auto queries = PlacedWeightHistoryQueries();
    QCOMPARE(queries.size(), size_t(1));
    const auto& placed = queries[0];
    QCOMPARE(placed.size, size_t(24));
    QCOMPARE(QString::fromStdString(placed.query.tankNo), chooseTank ? QStringLiteral("罐12") : QString());
    QCOMPARE(DateTimeOf(placed.query.from), from);
    QCOMPARE(DateTimeOf(placed.query.to), to);
    QCOMPARE(int(placed.fromEnd), 0);
    QCOMPARE(int(placed.toEnd), 0);
  }

  void answerChoosesTheMaximum() {
    Fixture f;
    QVERIFY(f.AskAndAnswer({800, 2345, 12}));
    QCOMPARE(f.view.YMaximum(), 3000);
    QCOMPARE(f.view.YMaxEdit()->text(), QStringLiteral("3000"));
    QCOMPARE(f.fake->Settings().historyYMax, 3000);
    QCOMPARE(f.view.CurrentCurve().layout.dots.size(), size_t(3));
  }

  void emptyAnswerLeavesEditAndSettings() {
    Fixture f(Tanks({"A01"}), StoredYMax(700));
    QVERIFY(f.AskAndAnswer({}));
    QCOMPARE(f.view.YMaximum(), 1);
    QCOMPARE(f.view.YMaxEdit()->text(), QStringLiteral("700"));
    QCOMPARE(f.fake->Settings().historyYMax, 700);
    QVERIFY(f.view.CurrentCurve().layout.dots.empty());
  }

  // A second tank without history must not show the first tank's curve.
  void emptyAnswerClearsThePlot() {
    Fixture f;
    f.view.resize(1300, 560);
    QVERIFY(f.AskAndAnswer({100, 200, 300}));
    QVERIFY(CountGold(f.view.Page()->grab().toImage()) > 50);
    QVERIFY(f.view.CurrentCurve().layout.message.isEmpty());
    QVERIFY(f.AskAndAnswer({}));
    const CurveFrame curve = f.view.CurrentCurve();
    QVERIFY(curve.layout.lines.empty());
    QVERIFY(curve.layout.dots.empty());
    QCOMPARE(curve.layout.message, QStringLiteral("该时段没有历史数据"));
    QCOMPARE(CountGold(f.view.Page()->grab().toImage()), 0);
  }

  // A day of ten-minute samples: every one drawn across the requested range.
  void everySampleOfTheDayIsDrawn() {
    Fixture f;
    f.view.resize(1300, 560);
    f.view.StartTime()->setTime(QTime(8, 0, 30));
    f.view.EndDate()->setDate(QDate(2025, 3, 2));
    f.view.EndTime()->setTime(QTime(8, 0, 30));
    QVERIFY(f.AskAndAnswer(std::vector<uint32_t>(145, 1000)));
    QCOMPARE(f.view.SampleCount(), 145);
    const CurveFrame curve = f.view.CurrentCurve();
    QCOMPARE(curve.layout.samplesInSpan, 145);
    QCOMPARE(curve.layout.lines.size(), size_t(1));
    const QRect plot = f.view.Page()->PlotArea();
    // From the left edge of the plot to its right edge.
    QCOMPARE(curve.layout.lines[0].front().x(), double(plot.left()));
    QCOMPARE(curve.layout.lines[0].back().x(), double(plot.left() + plot.width()));
  }

  void zoomFollowsWheelDragAndDoubleClick() {
    Fixture f;
    f.view.resize(1300, 560);
    QVERIFY(f.AskAndAnswer({100, 200, 300, 400}));
    const history_curve::TimeSpan full = f.view.FullSpan();
    QCOMPARE(full.Length(), 40 * 60);
    QCOMPARE(f.view.ShownSpan(), full);
    const QRect plot = f.view.Page()->PlotArea();
    const int y = plot.center().y();
    QTest::mousePress(f.view.Page(), Qt::LeftButton, {}, QPoint(plot.left(), y));
    QTest::mouseRelease(f.view.Page(), Qt::LeftButton, {}, QPoint(plot.left() + plot.width() / 2, y));
    QCOMPARE(f.view.ShownSpan(), (history_curve::TimeSpan{full.from, full.from + 20 * 60}));
    QCOMPARE(f.view.CurrentCurve().layout.samplesInSpan, 2);
    QWheelEvent wheel(QPointF(plot.center()), f.view.Page()->mapToGlobal(QPointF(plot.center())), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.view.Page(), &wheel);
    QCOMPARE(f.view.ShownSpan().Length(), 25 * 60);
    QTest::mouseDClick(f.view.Page(), Qt::LeftButton, {}, plot.center());
    QCOMPARE(f.view.ShownSpan(), full);
  }

  void lastDayOfATankIsAskedFor() {
    Fixture f(Tanks({"A01", "B02"}));
    QVERIFY(f.Ready());
    const size_t before = PlacedWeightHistoryQueries().size();
    const QDateTime now(QDate(2025, 6, 2), QTime(14, 30, 5));
    f.view.QueryLastDay(QStringLiteral("B02"), now);
    QVERIFY(QTest::qWaitFor([before] { return PlacedWeightHistoryQueries().size() > before; }, kWaitMs));
    const auto placed = PlacedWeightHistoryQueries().back();
    QCOMPARE(QString::fromStdString(placed.query.tankNo), QStringLiteral("B02"));
    QCOMPARE(DateTimeOf(placed.query.from), now.addDays(-1));
    QCOMPARE(DateTimeOf(placed.query.to), now);
    QCOMPARE(f.view.TankList()->currentText(), QStringLiteral("B02"));
  }

  void refusedQueryLeavesTheCurve() {
    Fixture f;
    QVERIFY(f.AskAndAnswer({100, 200}));
    QVERIFY(f.Ask());
    quarnel::testing::QueueWeightHistoryAnswer({}, 9);
    QVERIFY(QTest::qWaitFor([&] { return !f.view.QueryPending(); }, kWaitMs));
    QCOMPARE(f.view.Answers(), 1);
    QCOMPARE(f.view.YMaximum(), 300);
    QCOMPARE(f.view.CurrentCurve().layout.dots.size(), size_t(2));
  }

  void anotherRequestsAnswerLeavesTheCurve() {
    Fixture f;
    QVERIFY(f.AskAndAnswer({100, 200}));
    HistoryCurveView other(*f.fake);
    ChooseTheTestRange(other);
    const size_t before = PlacedWeightHistoryQueries().size();
    other.QueryButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return PlacedWeightHistoryQueries().size() > before; }, kWaitMs));
    QueueWeightHistoryAnswer(curve_testing::Points({5000, 6000, 7000, 8000}));
    QTRY_COMPARE_WITH_TIMEOUT(other.CurrentCurve().layout.dots.size(), size_t(4), kWaitMs);
    QCOMPARE(f.view.Answers(), 1);
    QCOMPARE(f.view.CurrentCurve().points, curve_testing::Points({100, 200}));
    // The Y maximum is the setting's, which the other view's answer moved.
    QCOMPARE(f.fake->Settings().historyYMax, 9000);
    QCOMPARE(f.view.YMaximum(), 300);
  }

  // The strip makes the view anew each time it is chosen: the new one shows
  // the curve asked for last, on the stored scale, and counts no answer.
  void aViewMadeAgainShowsTheLastCurve() {
    FakeCore fake(Tanks({"A01"}), StoredYMax(5000));
    {
      HistoryCurveView first(*fake);
      ChooseTheTestRange(first);
      HistoryCurveView none(*fake);
      QCOMPARE(none.SampleCount(), 0);
      const size_t before = PlacedWeightHistoryQueries().size();
      first.QueryButton()->click();
      QVERIFY(QTest::qWaitFor([&] { return PlacedWeightHistoryQueries().size() > before; }, kWaitMs));
      QueueWeightHistoryAnswer(curve_testing::Points({100, 200, 300}));
      QVERIFY(QTest::qWaitFor([&] { return !first.QueryPending(); }, kWaitMs));
      first.YMaxEdit()->setText(QStringLiteral("2000"));
      first.RefreshButton()->click();
    }
    HistoryCurveView again(*fake);
    QCOMPARE(again.SampleCount(), 3);
    QCOMPARE(again.Answers(), 0);
    QCOMPARE(again.YMaximum(), 2000);
    QCOMPARE(again.CurrentCurve().points, curve_testing::Points({100, 200, 300}));
  }

  void refreshTakesTheTypedMaximum_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("yMax");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QString>("topLabel");
    QTest::newRow("1000") << "1000" << 1000 << 2 << "1000";
    QTest::newRow("150: the heavier left out") << "150" << 150 << 1 << "144";
    QTest::newRow("empty") << "" << 0 << 0 << "0";
  }
  void refreshTakesTheTypedMaximum() {
    QFETCH(QString, typed);
    QFETCH(int, yMax);
    QFETCH(int, dots);
    QFETCH(QString, topLabel);
    Fixture f;
    QVERIFY(f.AskAndAnswer({100, 900}));
    f.view.YMaxEdit()->setText(typed);
    f.view.RefreshButton()->click();
    QCOMPARE(f.view.YMaximum(), yMax);
    QCOMPARE(f.fake->Settings().historyYMax, yMax);
    const CurveFrame curve = f.view.CurrentCurve();
    QCOMPARE(int(curve.layout.dots.size()), dots);
    QCOMPARE(curve.layout.valueLabels.back().text, topLabel);
  }

  void editTakesDigitsOnly() {
    Fixture f;
    f.view.YMaxEdit()->clear();
    QTest::keyClicks(f.view.YMaxEdit(), "12a-3");
    QCOMPARE(f.view.YMaxEdit()->text(), QStringLiteral("123"));
  }

  void typedMaximumIsStoredForTheNextStart() {
    FakeCore fake(Tanks({"A01"}));
    {
      HistoryCurveView view(*fake);
      view.YMaxEdit()->setText(QStringLiteral("1000"));
      view.RefreshButton()->click();
    }
    fake.client->Shutdown();  // writes config.ini
    quarnel::ClientSettings next;
    quarnel::SettingsLocation location;
    location.iniPath = fake.dir.filePath(QStringLiteral("config.ini")).toStdString();
    location.keyPath = fake.dir.filePath(QStringLiteral("key")).toStdString();
    quarnel::ReadSettings(next, location);
    QCOMPARE(next.historyYMax, 1000);
  }

  void answerIsPaintedAtOnce() {
    Fixture f;
    f.view.resize(1300, 560);
    QVERIFY(f.AskAndAnswer({100, 200, 300, 400}));
    const QImage page = f.view.Page()->grab().toImage();
    const int gold = CountGold(page);
    QVERIFY2(gold > 100, qPrintable(QString::number(gold)));
    QCOMPARE(page.pixelColor(600, 300), QColor(Qt::black));
  }

  void hoveringAPointTellsItsTimeAndWeight() {
    Fixture f;
    QVERIFY(f.AskAndAnswer({100, 500}));
    f.view.resize(1300, 560);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const QRect box = f.view.CurrentCurve().layout.dots[1].box;
    QHelpEvent help(QEvent::ToolTip, box.center(), f.view.Page()->mapToGlobal(box.center()));
    QCoreApplication::sendEvent(f.view.Page(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("2025-03-01 08:10:30\n500 kg"));
    QHelpEvent away(QEvent::ToolTip, QPoint(600, 300), f.view.Page()->mapToGlobal(QPoint(600, 300)));
    QCoreApplication::sendEvent(f.view.Page(), &away);
    QTRY_VERIFY(!QToolTip::isVisible());
  }
};

QTEST_MAIN(HistoryCurveViewTest)
#include "history_curve_view_test.moc"
