// The statistics view over the in-process link: the device count button and
// the six charts of the fleet.
#include <QPushButton>
#include <QtTest>
#include <numeric>

#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/tests/fake_data_center.h"
#include "ui/widgets/pie_chart.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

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

int SweepTotal(const PieChart& chart) {
  int total = 0;
  for (const PieChartPiece& piece : chart.Pieces()) total += piece.sweep;
  return total;
}

struct Shown {
  QStringList messages;
  StatisticsView::MessageShower Recorder() {
    return [this](QWidget*, const QString& text) { messages << text; };
  }
};

}  // namespace

class StatisticsViewTest : public QObject {
  Q_OBJECT
 private slots:
  void countButtonShowsTheLinksDeviceCountOnceItsTableIsReady_data() {
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("ready, 37 devices") << true << QStringList{QStringLiteral("37")};
    QTest::newRow("table not ready") << false << QStringList{};
  }
  void countButtonShowsTheLinksDeviceCountOnceItsTableIsReady() {
    QFETCH(bool, ready);
    QFETCH(QStringList, messages);
    FakeDataCenter dc(Fleet(37));
    SetDeviceTableReady(ready);
    Shown shown;
    StatisticsView view(*dc, nullptr, shown.Recorder());
    view.Button(StatisticsView::kCountButton)->click();
    QCOMPARE(shown.messages, messages);
    view.Button(StatisticsView::kSpareButton)->click();
    QCOMPARE(shown.messages, messages);
  }

  void countButtonDoesNothingWithoutTheLibrary() {
    QTemporaryDir dir;
    quarnel::DataCenterOptions options;
    options.libraryName = "/nonexistent/libpelmark.so";
    options.deviceTable = std::make_shared<NoDeviceTable>();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    quarnel::DataCenter dataCenter(options);
    Shown shown;
    StatisticsView view(dataCenter, nullptr, shown.Recorder());
    view.Button(StatisticsView::kCountButton)->click();
    QVERIFY(shown.messages.isEmpty());
    QCOMPARE(view.TankCount(), 0);
    for (int i = 0; i < 6; ++i) QVERIFY(view.Chart(i)->Pieces().empty());
  }

  void everyChartCountsEveryTankOnce() {
    FakeDataCenter dc(Fleet(37));
    QCOMPARE(dc.dataCenter->RefreshDevices(0), 1);
    StatisticsView view(*dc);
    QCOMPARE(view.TankCount(), 37);
    QStringList titles;
    for (int i = 0; i < 6; ++i) {
      const PieChart& chart = *view.Chart(i);
      QCOMPARE(chart.objectName(), QString::number(StatisticsView::kChartIds[size_t(i)]));
      QCOMPARE(CountedTanks(chart), 37);
      QCOMPARE(SweepTotal(chart), 360);
      titles << chart.Title();
    }
    titles.removeDuplicates();
    QCOMPARE(titles.size(), 6);
    // 8 of the 37 are offline (every fifth), listed after the online ones.
    const auto& online = view.Chart(0)->Pieces();
    QCOMPARE(online.size(), size_t(2));
    QCOMPARE(online[0].label, QStringLiteral("在线 29"));
    QCOMPARE(online[1].label, QStringLiteral("离线 8"));
  }

  void chartsFollowTheDeviceInformationNotification() {
    FakeDataCenter dc(Fleet(10));
    dc.dataCenter->RefreshDevices(0);
    StatisticsView view(*dc);
    QCOMPARE(view.TankCount(), 10);
    ServeDevices(Fleet(12));
    dc.dataCenter->RefreshDevices(0);  // the frame's periodic refresh
    view.OnNotification(0x1426);       // a status line changes nothing
    QCOMPARE(view.TankCount(), 10);
    view.OnNotification(0x2403);
    QCOMPARE(view.TankCount(), 12);
    QCOMPARE(CountedTanks(*view.Chart(5)), 12);
  }
};

QTEST_MAIN(StatisticsViewTest)
#include "statistics_view_test.moc"

