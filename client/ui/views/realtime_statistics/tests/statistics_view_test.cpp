// The statistics view over the client core and the in-process link: the
// device count button and the six charts of the fleet.
#include <QPushButton>
#include <QtTest>
#include <numeric>

#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/pie_chart.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

// Two of every three devices belong to the first company and every fifth (i % 5 == 0) is offline,
// so 37 devices give 8 offline and 29 online.
std::vector<TestDevice> Fleet(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i)
    devices.push_back({QStringLiteral("T%1").arg(i).toStdString(), i % 3 ? "金隅干混砂浆有限公司" : "京西建设集团",
                       "工地" + std::to_string(i % 4), 1000 * (i % 11), 10000, 1500, i % 5 != 0});
  return devices;
}

// Tanks counted by a chart: the number after the name in each legend entry.
int CountedTanks(const PieChart& chart) {
  int total = 0;
  for (const PieChartPiece& piece : chart.Pieces()) total += piece.label.section(QLatin1Char(' '), -1).toInt();
  return total;
}

// Whole-degree sweeps of a filled chart must add up to 360.
int SweepTotal(const PieChart& chart) {
  int total = 0;
  for (const PieChartPiece& piece : chart.Pieces()) total += piece.sweep;
  return total;
}

struct Shown {
  QStringList messages;
  // The lambda captures this, so the Shown must outlive the view that calls it.
  StatisticsView::MessageShower Recorder() {
    return [this](QWidget*, const QString& text) { messages << text; };
  }
};

}  // namespace

class StatisticsViewTest : public QObject {
  Q_OBJECT
 private slots:
  void countButtonShowsTheDeviceCountOnceTheLinksTableWasReady_data() {
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("ready, 37 devices") << true << QStringList{QStringLiteral("37")};
    QTest::newRow("table not ready") << false << QStringList{};
  }
  void countButtonShowsTheDeviceCountOnceTheLinksTableWasReady() {
    QFETCH(bool, ready);
    QFETCH(QStringList, messages);
    FakeCore core(Fleet(37));
    // Readiness is set before Refresh, and Refresh is only expected to succeed when the table is
    // ready. When it is not, the click must show nothing.
    SetDeviceTableReady(ready);
    if (ready) QVERIFY(core.Refresh());
    Shown shown;
    StatisticsView view(*core, nullptr, shown.Recorder());
    view.CountButton()->click();
    QCOMPARE(shown.messages, messages);
    // The spare button must add no message in either case.
    view.SpareButton()->click();
    QCOMPARE(shown.messages, messages);
  }

  void countButtonDoesNothingWithoutTheLibrary() {
    // A real ClientCore whose library cannot load, with its settings kept in a temporary
    // directory. The view must show no message, no tanks and empty charts.
    QTemporaryDir dir;
    quarnel::ClientCoreOptions options;
    options.libraryName = "/nonexistent/libpelmark.so";
    options.deviceTable = std::make_shared<NoDeviceTable>();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    quarnel::ClientCore client(options);
    Core core(client);
    Shown shown;
    StatisticsView view(core, nullptr, shown.Recorder());
    view.CountButton()->click();
    QVERIFY(shown.messages.isEmpty());
    QCOMPARE(view.TankCount(), 0);
    for (int i = 0; i < StatisticsView::kCharts; ++i) QVERIFY(view.Chart(i)->Pieces().empty());
  }

  void everyChartCountsEveryTankOnce() {
    FakeCore core(Fleet(37));
    QVERIFY(core.Refresh());
    StatisticsView view(*core);
    QCOMPARE(view.TankCount(), 37);
    QStringList titles;
    for (int i = 0; i < StatisticsView::kCharts; ++i) {
      const PieChart& chart = *view.Chart(i);
      QCOMPARE(CountedTanks(chart), 37);
      QCOMPARE(SweepTotal(chart), 360);
      titles << chart.Title();
    }
    // Six distinct titles mean no two charts share a topic.
    titles.removeDuplicates();
    QCOMPARE(titles.size(), StatisticsView::kCharts);
    // 8 of the 37 are offline (every fifth), listed after the online ones.
    const auto& online = view.Chart(0)->Pieces();
    QCOMPARE(online.size(), size_t(2));
    QCOMPARE(online[0].label, QStringLiteral("在线 29"));
    QCOMPARE(online[1].label, QStringLiteral("离线 8"));
  }

  void chartsFollowTheDeviceSnapshot() {
    FakeCore core(Fleet(10));
    QVERIFY(core.Refresh());
    StatisticsView view(*core);
    QCOMPARE(view.TankCount(), 10);
    // ServeDevices only changes what the link would serve. A status report and a 50 ms wait must
    // leave the view at 10; only after Refresh does QTRY_COMPARE wait for the new snapshot to
    // arrive.
    ServeDevices(Fleet(12));
    core->ReportStatus(QStringLiteral("一行状态"), 2);  // a status line changes nothing
    QTest::qWait(50);
    QCOMPARE(view.TankCount(), 10);
    QVERIFY(core.Refresh());
    QTRY_COMPARE(view.TankCount(), 12);
    for (int i = 0; i < StatisticsView::kCharts; ++i) QCOMPARE(CountedTanks(*view.Chart(i)), 12);
  }
};

QTEST_MAIN(StatisticsViewTest)
#include "statistics_view_test.moc"
