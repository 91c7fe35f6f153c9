// The views while the link is down: each shows the banner with the time of
// its data and draws it muted; at the return the banner goes. Over the
// client core and the in-process link, whose device table is taken away.
#include <QAbstractItemView>
#include <QtTest>

#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/stale_data_banner.h"

using namespace quarnel::ui;
using namespace views_testing;

namespace {

constexpr int kWaitMs = 5000;

std::vector<TestDevice> Tanks() {
  return {{"A1", "Co", "Site", 800, 2000, 500, true}, {"A2", "Co", "Site", 300, 2000, 500, true}};
}

// The banner of the view, once it is shown.
StaleDataBanner* Banner(QWidget& view) { return view.findChild<StaleDataBanner*>(); }

}  // namespace

class StaleDataTest : public QObject {
  Q_OBJECT
 private slots:
  void everyViewMarksDataThatIsNoLongerCurrent() {
    FakeCore core(Tanks());
    QVERIFY(core.Refresh());
    DeviceListView list(*core);
    LevelView level(*core);
    StatisticsView statistics(*core);
    for (QWidget* view : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&level),
                          static_cast<QWidget*>(&statistics)}) {
      view->show();
      QVERIFY(Banner(*view));
      QVERIFY(!Banner(*view)->isVisible());
    }
    const qint64 dataTime = core->Link().tableTime;
    QVERIFY(dataTime != 0);

    // The device table goes: the next periodic job finds the link down.
    SetDeviceTableReady(false);
    QVERIFY(core.Refresh());
    QVERIFY(core->Devices()->link.Stale());
    for (QWidget* view : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&level),
                          static_cast<QWidget*>(&statistics)}) {
      QTRY_VERIFY_WITH_TIMEOUT(Banner(*view)->isVisible(), kWaitMs);
      QCOMPARE(Banner(*view)->text(), StaleDataText(dataTime));
    }
    QCOMPARE(list.RowCount(), 2);  // the rows as they were
    QVERIFY(level.Tiles()->index(0, 0).data(LevelTileModel::kMutedRole).toBool());

    SetDeviceTableReady(true);
    QVERIFY(core.Refresh());
    for (QWidget* view : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&level),
                          static_cast<QWidget*>(&statistics)})
      QTRY_VERIFY_WITH_TIMEOUT(!Banner(*view)->isVisible(), kWaitMs);
    QVERIFY(!level.Tiles()->index(0, 0).data(LevelTileModel::kMutedRole).toBool());
  }

  void bannerTextNamesTheTimeOfTheData() {
    const qint64 at = QDateTime(QDate(2026, 3, 1), QTime(8, 15, 2)).toSecsSinceEpoch();
    QCOMPARE(StaleDataText(at), QStringLiteral("数据截至 08:15:02（与服务器的连接已中断）"));
    quarnel::LinkState link;
    StaleDataBanner banner;
    banner.ShowLink(link);
    QVERIFY(banner.isHidden());
    link.tableTime = at;  // a table came once, the link is not connected
    banner.ShowLink(link);
    QVERIFY(!banner.isHidden());
  }
};

QTEST_MAIN(StaleDataTest)
#include "stale_data_test.moc"
