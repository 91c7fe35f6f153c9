// The statistics and level views against the real link library and the
// real data server with its demo world on loopback.
#include <QtTest>

#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/tests/demo_login.h"
#include "ui/widgets/pie_chart.h"

using namespace quarnel::ui;

namespace {

using views_testing::DemoLogin;

// Adds up the number after the last space of each piece's label. A label ending in " 7" counts 7
// tanks, and a label with no trailing number adds 0 through toInt.
int CountedTanks(const PieChart& chart) {
  int total = 0;
  for (const PieChartPiece& piece : chart.Pieces()) total += piece.label.section(QLatin1Char(' '), -1).toInt();
  return total;
}

}  // namespace

class ViewsLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void viewsShowEveryDemoTank() {
    DemoLogin demo;
    QVERIFY(demo.Start());
    // Every device with its information (the mortar types come with it).
    QVERIFY(demo.WaitForDevices());
    const int tanks = static_cast<int>(demo.core->Devices()->rows.size());
    QVERIFY(tanks > 0);

    StatisticsView statistics(*demo.core);
    QCOMPARE(statistics.TankCount(), tanks);
    // Each chart's piece counts must sum to the tank count, so no tank is left out of or counted
    // twice in any chart.
    for (int i = 0; i < StatisticsView::kCharts; ++i) QCOMPARE(CountedTanks(*statistics.Chart(i)), tanks);
    // Finds the index of the chart whose topic is the mortar type, or -1 if there is none.
    const int mortarChart = [] {
      for (int i = 0; i < StatisticsView::kCharts; ++i)
        if (StatisticsView::TopicOf(i) == FleetTopic::MortarType) return i;
      return -1;
    }();
    const auto& pieces = statistics.Chart(mortarChart)->Pieces();
    QVERIFY(!pieces.empty());
    // The first mortar piece must not start with 未填写, which checks that the mortar types arrived
    // with the device information.
    QVERIFY(!pieces[0].label.startsWith(QStringLiteral("未填写")));

    LevelView level(*demo.core);
    QCOMPARE(level.TileCount(), tanks);
    QStringList captions;
    for (int row = 0; row < level.TileCount(); ++row)
      captions << level.Tiles()->index(row, 0).data().toString().section(QLatin1Char(' '), 0, 0);
    captions.removeDuplicates();
    QCOMPARE(captions.size(), tanks);
  }
};

QTEST_MAIN(ViewsLoopbackTest)
#include "views_loopback_test.moc"
