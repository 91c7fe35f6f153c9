// The remaining-level view over the in-process link: tiles, filters and the
// rebuild.
#include <QPushButton>
#include <QtTest>

#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/remaining_level/level_tile_widget.h"
#include "ui/views/tests/fake_data_center.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

const std::string kNorth = "金隅干混砂浆有限公司";
const std::string kWest = "京西建设集团";

std::vector<TestDevice> Devices(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i)
    devices.push_back({"BJ-" + std::to_string(i), i % 2 ? kNorth : kWest, i % 3 ? "首钢园" : "永定镇",
                       2500 * (i % 5), 10000, 2500, true});
  return devices;
}

// The tiles in reading order.
QList<LevelTileWidget*> Bars(const LevelView& view) {
  QList<LevelTileWidget*> bars = view.Page()->findChildren<LevelTileWidget*>();
  std::sort(bars.begin(), bars.end(), [](LevelTileWidget* a, LevelTileWidget* b) {
    return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
  });
  return bars;
}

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

void DropDown(PopupAnnouncingComboBox& box) {
  box.showPopup();
  box.hidePopup();
}

}  // namespace

class LevelViewTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithATilePerDeviceInRowsOfFour() {
    FakeDataCenter dc(Devices(9));
    LevelView view(*dc);
    QCOMPARE(view.CompanyFilter()->currentText(), QStringLiteral("所有"));
    QCOMPARE(view.SiteFilter()->currentText(), QStringLiteral("所有"));
    const QList<LevelTileWidget*> bars = Bars(view);
    QCOMPARE(bars.size(), 9);
    QCOMPARE(bars[8]->BarGeometry(), QRect(110, 105, 150, 20));
    QCOMPARE(bars[3]->BarGeometry(), QRect(1025, 45, 150, 20));
    QCOMPARE(bars[8]->objectName(), QStringLiteral("6008"));
    QList<int> values;
    for (LevelTileWidget* bar : bars) values << bar->Value();
    QCOMPARE(values, (QList<int>{0, 25, 50, 75, 100, 0, 25, 50, 75}));
    QCOMPARE(bars[8]->Caption(), QStringLiteral("BJ-8"));
    QCOMPARE(bars[8]->CaptionGeometry(), QRect(10, 105, 100, 20));
    // Right-aligned: the short number stands against the bar.
    const QImage tile = bars[8]->grab().toImage();
    QVERIFY(DarkPixels(tile, QRect(60, 0, 40, 20)) > 10);
    QCOMPARE(DarkPixels(tile, QRect(0, 0, 40, 20)), 0);
  }

  void lowBarsAreRedAndTilesTellTheirWeights() {
    FakeDataCenter dc({{"A", kNorth, "首钢园", 2500, 10000, 2500, true}, {"B", kNorth, "首钢园", 2501, 0, 2500, true}});
    LevelView view(*dc);
    const QList<LevelTileWidget*> bars = Bars(view);
    QCOMPARE(bars.size(), 2);
    QCOMPARE(bars[0]->BarColour(), QColor(200, 40, 40));
    QVERIFY(bars[1]->BarColour() != QColor(200, 40, 40));
    QCOMPARE(bars[1]->Value(), 100);  // capacity 0 counts as 1
    // The low colour is what the bar is painted with.
    const QImage low = bars[0]->grab().toImage();
    const QRect filled = bars[0]->BarGeometry().translated(-bars[0]->pos());
    int red = 0;
    for (int x = filled.left(); x < filled.left() + filled.width() / 4; ++x)
      if (low.pixelColor(x, filled.center().y()).red() > 150 && low.pixelColor(x, filled.center().y()).blue() < 100)
        ++red;
    QVERIFY(red > 10);
    QCOMPARE(bars[0]->toolTip(), QStringLiteral("余量：2500 kg\n容量：10000 kg\n工地：首钢园"));
  }

  void companyListHoldsEachCompanyOnceSortedAfterAll() {
    FakeDataCenter dc(Devices(9));
    LevelView view(*dc);
    DropDown(*view.CompanyFilter());
    DropDown(*view.CompanyFilter());
    const QStringList expected = {QStringLiteral("所有"), QString::fromStdString(kWest), QString::fromStdString(kNorth)};
    QVERIFY(QString::fromStdString(kWest) < QString::fromStdString(kNorth));
    QCOMPARE(Entries(*view.CompanyFilter()), expected);
    DropDown(*view.SiteFilter());
    QCOMPARE(Entries(*view.SiteFilter()), (QStringList{"所有", "永定镇", "首钢园"}));
  }

  void filtersApplyAtTheNextRefresh() {
    FakeDataCenter dc(Devices(9));
    LevelView view(*dc);
    DropDown(*view.CompanyFilter());
    view.CompanyFilter()->setCurrentText(QString::fromStdString(kNorth));
    QCOMPARE(Bars(view).size(), 9);  // read only when the tiles are built
    view.RefreshButton()->click();
    QCOMPARE(view.TileCount(), 4);  // BJ-1, 3, 5, 7
    QCOMPARE(Bars(view).size(), 4);
    QCOMPARE(Bars(view)[3]->BarGeometry(), QRect(1025, 45, 150, 20));

    // The choice survives the list being collected again.
    DropDown(*view.CompanyFilter());
    QCOMPARE(view.CompanyFilter()->currentText(), QString::fromStdString(kNorth));

    // A company none of the devices has any more: the view stays empty below the line.
    ServeDevices({{"X", "别的公司", "首钢园", 1, 1, 0, true}});
    view.RefreshButton()->click();
    QCOMPARE(view.TileCount(), 0);
    QCOMPARE(Bars(view).size(), 0);
  }

  void linkNotReadyKeepsTilesAndLists() {
    FakeDataCenter dc(Devices(5));
    LevelView view(*dc);
    DropDown(*view.SiteFilter());
    const QStringList sites = Entries(*view.SiteFilter());
    SetDeviceTableReady(false);
    ServeDevices(Devices(2));
    view.RefreshButton()->click();
    DropDown(*view.SiteFilter());
    QCOMPARE(Bars(view).size(), 5);
    QCOMPARE(Entries(*view.SiteFilter()), sites);
  }

  void implausibleReadingShowsAnEmptyBarAndSaysSo() {
    FakeDataCenter dc({{"BJ-26", kNorth, "首钢园", 12345678, 30000, 2000, true}});
    LevelView view(*dc);
    QCOMPARE(Bars(view).size(), 1);
    QCOMPARE(Bars(view)[0]->Value(), 0);
    QCOMPARE(Bars(view)[0]->Caption(), QStringLiteral("BJ-26 读数异常"));
    QCOMPARE(view.Tiles()[0].caption, QStringLiteral("BJ-26 读数异常"));
  }

  void everyDeviceGetsATileBeyondFiveHundred() {
    FakeDataCenter dc(Devices(629));
    LevelView view(*dc);
    QCOMPARE(Bars(view).size(), 629);
    QCOMPARE(Bars(view).last()->BarGeometry(), QRect(110, 45 + 157 * 30, 150, 20));
    QVERIFY(view.Page()->minimumHeight() >= 45 + 158 * 30);
  }

  void greyLineRunsUnderTheFilters() {
    FakeDataCenter dc(Devices(1));
    LevelView view(*dc);
    view.resize(1400, 500);
    const QImage page = view.Page()->grab().toImage();
    for (int x : {0, 700, 1300}) {
      QCOMPARE(page.pixelColor(x, 39), QColor(120, 120, 120));
      QCOMPARE(page.pixelColor(x, 40), QColor(120, 120, 120));
      QVERIFY(page.pixelColor(x, 42) != QColor(120, 120, 120));
    }
  }
};

QTEST_MAIN(LevelViewTest)
#include "level_view_test.moc"

