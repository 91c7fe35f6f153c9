// The statistics and level views against the real link library and the
// real data server with its demo world on loopback.
#include <QtTest>

#include "core/datacenter/data_center.h"
#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/remaining_level/level_tile_widget.h"
#include "ui/widgets/pie_chart.h"
#include "ui/views/tests/demo_login.h"

using namespace quarnel::ui;

namespace {

using views_testing::DemoLogin;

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
    quarnel::DataCenter& dc = *demo.dataCenter;
    QTRY_VERIFY_WITH_TIMEOUT(dc.LinkLoggedIn(), 15000);
    dc.SetLoggedIn(true);
    dc.StartThreads();
    // The link's table is complete once its count stops changing.
    int previous = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          if (dc.RefreshDevices(0) != 1) return false;
          const int now = static_cast<int>(dc.Devices().size());
          const bool settled = now > 0 && now == previous;
          previous = now;
          return settled;
        }(),
        15000);
    const int tanks = static_cast<int>(dc.Devices().size());
    QCOMPARE(tanks, dc.Binding().Functions().GprsBaseInfoNum());

    StatisticsView statistics(dc);
    QCOMPARE(statistics.TankCount(), tanks);
    for (int i = 0; i < 6; ++i) QCOMPARE(CountedTanks(*statistics.Chart(i)), tanks);
    // The mortar types arrive with the device information answers.
    const int mortarChart = [] {
      for (int i = 0; i < 6; ++i)
        if (StatisticsView::TopicOf(i) == FleetTopic::MortarType) return i;
      return -1;
    }();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          statistics.OnNotification(0x2403);
          const auto& pieces = statistics.Chart(mortarChart)->Pieces();
          return !pieces.empty() && !pieces[0].label.startsWith(QStringLiteral("未填写"));
        }(),
        15000);
    QCOMPARE(CountedTanks(*statistics.Chart(mortarChart)), tanks);

    LevelView level(dc);
    QCOMPARE(level.TileCount(), tanks);
    QCOMPARE(level.Page()->findChildren<LevelTileWidget*>().size(), tanks);
    QStringList captions;
    for (const LevelTile& tile : level.Tiles()) captions << tile.caption.section(QLatin1Char(' '), 0, 0);
    captions.removeDuplicates();
    QCOMPARE(captions.size(), tanks);
  }
};

QTEST_MAIN(ViewsLoopbackTest)
#include "views_loopback_test.moc"

