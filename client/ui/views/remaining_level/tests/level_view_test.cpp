// The remaining-level view over the client core and the in-process link:
// tiles, filters, "刷新" and following the device snapshot.
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/remaining_level/level_tile_geometry.h"
#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/tests/fake_core.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

// Two company names whose QString order is the reverse of their listing here; the company-list
// test relies on kWest sorting first.
const std::string kNorth = "金隅干混砂浆有限公司";
const std::string kWest = "京西建设集团";

// Device i belongs to kNorth when i is odd and to kWest when even. Its site is 首钢园 unless i is a
// multiple of 3, then 永定镇. Remaining is 2500 × (i % 5) of 10000, so the bars cycle 0, 25, 50, 75,
// 100. The alarm weight is 2500.
std::vector<TestDevice> Devices(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i)
    devices.push_back({"BJ-" + std::to_string(i), i % 2 ? kNorth : kWest, i % 3 ? "首钢园" : "永定镇",
                       2500 * (i % 5), 10000, 2500, true});
  return devices;
}

// The core with these devices published, and the view shown over it.
struct ShownLevel {
  FakeCore core;
  std::unique_ptr<LevelView> view;
  // The core publishes its snapshot before the view is built, so the view opens with tiles. The
  // core is not refreshed when there are no devices, which leaves it with no device list yet. At
  // 1400 wide, four 305-pixel cells fit in a row.
  explicit ShownLevel(const std::vector<TestDevice>& devices) : core(devices) {
    if (!devices.empty()) QVERIFY(core.Refresh());
    view = std::make_unique<LevelView>(*core);
    view->resize(1400, 600);
    view->show();
    // Lets the list lay out and paint before a test measures it.
    QCoreApplication::processEvents();
  }
  LevelView* operator->() { return view.get(); }
  LevelView& operator*() { return *view; }
};

// The cell of the n-th tile shown, in the view's coordinates.
QRect Cell(LevelView& view, int n) {
  // visualRect is in viewport coordinates. The viewport's origin in the view is added, so results
  // compare with view positions such as the first bar at (110, 45).
  const QRect inList = view.TileList()->visualRect(view.Tiles()->index(n, 0));
  return inList.translated(view.TileList()->viewport()->mapTo(&view, QPoint(0, 0)));
}
QRect Bar(LevelView& view, int n) { return LevelBarRect(Cell(view, n)); }

QString Caption(LevelView& view, int n) { return view.Tiles()->index(n, 0).data().toString(); }

// The grab starts at the tile's top-left, so image coordinates are relative to the cell.
QImage TileImage(LevelView& view, int n) {
  const QRect inList = view.TileList()->visualRect(view.Tiles()->index(n, 0));
  return view.TileList()->viewport()->grab(inList).toImage();
}

// Counts pixels darker than lightness 100, used for caption text against a light background.
int DarkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y).lightness() < 100) ++count;
  return count;
}

QStringList Entries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

// Opening the popup is what makes the view collect its filter entries from the snapshot. The popup
// is closed right away so the test can go on.
void DropDown(PopupAnnouncingComboBox& box) {
  box.showPopup();
  box.hidePopup();
}

}  // namespace

class LevelViewTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithATilePerDeviceInRowsOfFour() {
    ShownLevel view(Devices(9));
    QCOMPARE(view->CompanyFilter()->currentText(), QStringLiteral("所有"));
    QCOMPARE(view->SiteFilter()->currentText(), QStringLiteral("所有"));
    QCOMPARE(view->TileCount(), 9);
    // The first cell sits at (10, 45), and its bar starts 100 pixels in. The fourth cell: 10 + 3 ×
    // 305 + 100 = 1025. The fifth wraps to y 45 + 30 = 75, and the ninth lands on the third row at
    // y 105.
    QCOMPARE(Bar(*view, 0), QRect(110, 45, 150, 20));
    QCOMPARE(Bar(*view, 3), QRect(1025, 45, 150, 20));
    QCOMPARE(Bar(*view, 4), QRect(110, 75, 150, 20));
    QCOMPARE(Bar(*view, 8), QRect(110, 105, 150, 20));
    QList<int> values;
    for (int n = 0; n < 9; ++n) values << view->Tiles()->index(n, 0).data(LevelTileModel::kPercentRole).toInt();
    // The percents follow the 2500 × (i % 5) pattern of Devices().
    QCOMPARE(values, (QList<int>{0, 25, 50, 75, 100, 0, 25, 50, 75}));
    QCOMPARE(Caption(*view, 8), QStringLiteral("BJ-8"));
    QCOMPARE(LevelCaptionRect(Cell(*view, 8)), QRect(10, 105, 100, 20));
    // Right-aligned: the short number stands against the bar.
    const QImage tile = TileImage(*view, 8);
    // The caption cell is 100 wide. "BJ-8" leaves ink only near its right edge, next to the bar,
    // and none in the first 40 pixels.
    QVERIFY(DarkPixels(tile, QRect(60, 0, 40, 20)) > 10);
    QCOMPARE(DarkPixels(tile, QRect(0, 0, 40, 20)), 0);
  }

  void lowBarsAreRedAndTilesTellTheirWeights() {
    // B has capacity 0, so it counts as 1 and its bar shows 100 percent. 2501 is above its alarm
    // weight of 2500, so it is not low, while A at exactly 2500 is.
    ShownLevel view({{"A", kNorth, "首钢园", 2500, 10000, 2500, true}, {"B", kNorth, "首钢园", 2501, 0, 2500, true}});
    QCOMPARE(view->TileCount(), 2);
    QCOMPARE(view->Tiles()->index(0, 0).data(LevelTileModel::kLowRole).toBool(), true);
    QCOMPARE(view->Tiles()->index(1, 0).data(LevelTileModel::kLowRole).toBool(), false);
    QCOMPARE(view->Tiles()->index(1, 0).data(LevelTileModel::kPercentRole).toInt(), 100);  // capacity 0 counts as 1
    // The low colour is what the bar is painted with; the other is not red.
    auto redPixels = [&](int n) {
      const QImage tile = TileImage(*view, n);
      const QRect filled = LevelBarRect(QRect(QPoint(0, 0), LevelCellSize()));
      int red = 0;
      // Only the first quarter of the bar is scanned, about 37 pixels along its middle row. Both
      // tiles' fills (25 and 100 percent) cover it.
      for (int x = filled.left(); x < filled.left() + filled.width() / 4; ++x) {
        const QColor c = tile.pixelColor(x, filled.center().y());
        if (c.red() > 150 && c.blue() < 100 && c.green() < 100) ++red;
      }
      return red;
    };
    QVERIFY(redPixels(0) > 10);
    QCOMPARE(redPixels(1), 0);
    QCOMPARE(view->Tiles()->index(0, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("余量：2500 kg\n容量：10000 kg\n工地：首钢园\n预计用完：—（用量记录不足3天（已有0天））"));
  }

  void companyListHoldsEachCompanyOnceSortedAfterAll() {
    ShownLevel view(Devices(9));
    DropDown(*view->CompanyFilter());
    // A second drop-down rebuilds the list without adding duplicates.
    DropDown(*view->CompanyFilter());
    const QStringList expected = {QStringLiteral("所有"), QString::fromStdString(kWest), QString::fromStdString(kNorth)};
    QVERIFY(QString::fromStdString(kWest) < QString::fromStdString(kNorth));
    QCOMPARE(Entries(*view->CompanyFilter()), expected);
    DropDown(*view->SiteFilter());
    QCOMPARE(Entries(*view->SiteFilter()), (QStringList{"所有", "永定镇", "首钢园"}));
  }

  void filtersApplyAtTheNextRefresh() {
    ShownLevel view(Devices(9));
    DropDown(*view->CompanyFilter());
    view->CompanyFilter()->setCurrentText(QString::fromStdString(kNorth));
    // Choosing a company alone leaves the tiles as they were.
    QCOMPARE(view->TileCount(), 9);  // read only at "刷新"
    view->RefreshButton()->click();
    QCoreApplication::processEvents();
    // The odd devices are BJ-1, 3, 5 and 7. They close up into the first row, so BJ-7 takes the
    // fourth cell at x 1025.
    QCOMPARE(view->TileCount(), 4);  // BJ-1, 3, 5, 7
    QCOMPARE(Caption(*view, 3), QStringLiteral("BJ-7"));
    QCOMPARE(Bar(*view, 3), QRect(1025, 45, 150, 20));

    // The choice survives the list being collected again.
    DropDown(*view->CompanyFilter());
    // Collecting the entries again keeps the current choice.
    QCOMPARE(view->CompanyFilter()->currentText(), QString::fromStdString(kNorth));

    // A company none of the devices has any more: the view stays empty below the line.
    ServeDevices({{"X", "别的公司", "首钢园", 1, 1, 0, true}});
    QVERIFY(view.core.Refresh());
    // The model follows the new snapshot on its own. Only the click applies the kNorth filter,
    // which now matches nobody.
    QTRY_COMPARE(view->Model()->rowCount(), 1);
    view->RefreshButton()->click();
    QCOMPARE(view->TileCount(), 0);
  }

  void tilesFollowTheDeviceSnapshotWithoutRefresh() {
    ShownLevel view(Devices(5));
    std::vector<TestDevice> devices = Devices(6);
    devices[0].remaining = 7500;
    ServeDevices(devices);
    QVERIFY(view.core.Refresh());
    // With "所有" chosen, the shown tiles follow the model without "刷新": a sixth tile appears, and
    // BJ-0 moves to 7500 of 10000, 75 percent.
    QTRY_COMPARE(view->TileCount(), 6);
    QCOMPARE(view->Tiles()->index(0, 0).data(LevelTileModel::kPercentRole).toInt(), 75);
    QCOMPARE(Caption(*view, 5), QStringLiteral("BJ-5"));
  }

  void linkNotReadyKeepsTilesAndLists() {
    ShownLevel view(Devices(5));
    DropDown(*view->SiteFilter());
    const QStringList sites = Entries(*view->SiteFilter());
    // While the device table is not ready, the served list of two is not taken up. After the wait,
    // the five tiles and the site entries stay unchanged, even through "刷新" and a new drop-down.
    SetDeviceTableReady(false);
    ServeDevices(Devices(2));
    view.core.client->PeriodicRefresh();
    QTest::qWait(300);
    view->RefreshButton()->click();
    DropDown(*view->SiteFilter());
    QCOMPARE(view->TileCount(), 5);
    QCOMPARE(Entries(*view->SiteFilter()), sites);
  }

  void beforeTheFirstDeviceListTheListsKeepTheirEntries() {
    // With no snapshot yet, the company list holds only "所有" and no tile is shown.
    ShownLevel view({});
    DropDown(*view->CompanyFilter());
    QCOMPARE(Entries(*view->CompanyFilter()), QStringList{QStringLiteral("所有")});
    QCOMPARE(view->TileCount(), 0);
  }

  void implausibleReadingShowsAnEmptyBarAndSaysSo() {
    // 12345678 kg is far above the 30000 capacity and counts as implausible: the bar is empty and
    // the caption says so.
    ShownLevel view({{"BJ-26", kNorth, "首钢园", 12345678, 30000, 2000, true}});
    QCOMPARE(view->TileCount(), 1);
    QCOMPARE(view->Tiles()->index(0, 0).data(LevelTileModel::kPercentRole).toInt(), 0);
    QCOMPARE(Caption(*view, 0), QStringLiteral("BJ-26 读数异常"));
  }

  void everyDeviceGetsATileBeyondFiveHundred() {
    ShownLevel view(Devices(629));
    QCOMPARE(view->TileCount(), 629);
    // Tile 628 is in column 628 % 4 = 0 and row 628 / 4 = 157, so its bar sits at y 45 + 157 × 30.
    QCOMPARE(Bar(*view, 628), QRect(110, 45 + 157 * 30, 150, 20));
    // The list scrolls to the last row.
    const QScrollBar& scroll = *view->TileList()->verticalScrollBar();
    // The 158 rows of 30 pixels must all be reachable by scrolling.
    QVERIFY(scroll.maximum() + view->TileList()->viewport()->height() >= 158 * 30);
  }

  void aNarrowViewFlowsTheTilesIntoFewerColumns() {
    ShownLevel view(Devices(9));
    view->resize(700, 600);
    QCoreApplication::processEvents();
    // At 700 wide only two 305-pixel cells fit in a row, so tile 2 wraps to the second row. Tile 1
    // stays at 10 + 305 + 100 = 415.
    QTRY_COMPARE(Bar(*view, 2).topLeft(), QPoint(110, 75));
    QCOMPARE(Bar(*view, 1), QRect(415, 45, 150, 20));
  }

  void greyLineRunsUnderTheFilters() {
    ShownLevel view(Devices(1));
    const QImage page = view->grab().toImage();
    for (int x : {0, 700, 1300}) {
      // The grey line covers y 39 and 40 across the whole width, from x 0 to x 1300, and stops
      // before y 42.
      QCOMPARE(page.pixelColor(x, 39), QColor(120, 120, 120));
      QCOMPARE(page.pixelColor(x, 40), QColor(120, 120, 120));
      QVERIFY(page.pixelColor(x, 42) != QColor(120, 120, 120));
    }
  }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(LevelViewTest)
#include "level_view_test.moc"
