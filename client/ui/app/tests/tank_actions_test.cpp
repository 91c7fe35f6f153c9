// One tank across the views: an action asked for by instrument ID reaches
// that tank in the view that does it, from the router and from a level
// tile's signal; unknown tanks and actions go nowhere.
#include "ui/app/tank_actions.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#include "core/datacenter/tests/report_answers.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/tests/fake_core.h"
#include "ui/views/view_names.h"
#include "ui/widgets/popup_announcing_combo_box.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

constexpr int kWaitMs = 5000;

struct Fixture {
  FakeCore fake{{{"A01", "公司", "工地"}, {"B02", "公司", "工地"}, {"C03", "公司", "工地"}}};
  QWidget map;
  HistoryCurveView history{*fake};
  QStringList edited;  // instrument IDs of the editors opened
  DeviceListView devices{*fake, nullptr, [this](QDialog& d) {
                           edited << static_cast<DeviceEditDialog&>(d).InstrumentIdEdit()->text();
                           return int(QDialog::Rejected);
                         }};
  QList<int> shown;  // dialog ids in the order the router showed them
  QStringList located;
  const QDateTime now{QDate(2025, 6, 2), QTime(14, 30, 5)};
  TankActions router{*fake, Hooks()};

  TankActions::Hooks Hooks() {
    TankActions::Hooks hooks;
    hooks.showView = [this](int id) -> QWidget* {
      shown << id;
      if (id == view_ids::kMap) return &map;
      if (id == view_ids::kHistoryCurve) return &history;
      if (id == view_ids::kDeviceList) return &devices;
      return nullptr;
    };
    hooks.locateOnMap = [this](QWidget* view, const QString& tankNo) {
      if (view == &map) located << tankNo;
    };
    hooks.now = [this] { return now; };
    return hooks;
  }
  bool Ready() { return fake.Refresh() && quarnel::testing::AnswerDeviceInfoBatch(); }
  QString IdOf(const std::string& tankNo) {
    for (const quarnel::DeviceRow& row : fake->Devices()->rows)
      if (row.tankNo == tankNo) return QString::fromStdString(row.instrumentId);
    return {};
  }
};

}  // namespace

class TankActionsTest : public QObject {
  Q_OBJECT
 private slots:
  void eachActionReachesTheTankOfTheId() {
    Fixture f;
    QVERIFY(f.Ready());
    const QString b02 = f.IdOf("B02");
    QVERIFY(!b02.isEmpty());

    QVERIFY(f.router.Run(b02, int(TankAction::Locate)));
    QCOMPARE(f.located, QStringList{"B02"});

    const size_t before = quarnel::testing::PlacedWeightHistoryQueries().size();
    QVERIFY(f.router.Run(b02, int(TankAction::History24h)));
    QVERIFY(QTest::qWaitFor(
        [before] { return quarnel::testing::PlacedWeightHistoryQueries().size() > before; }, kWaitMs));
    const auto placed = quarnel::testing::PlacedWeightHistoryQueries().back();
    QCOMPARE(placed.query.tankNo, std::string("B02"));
    QCOMPARE(f.history.StartDate()->date(), QDate(2025, 6, 1));
    QCOMPARE(f.history.EndDate()->date(), QDate(2025, 6, 2));

    QVERIFY(f.router.Run(b02, int(TankAction::DeviceInfo)));
    QTRY_COMPARE_WITH_TIMEOUT(f.edited, QStringList{b02}, kWaitMs);

    QCOMPARE(f.shown, (QList<int>{view_ids::kMap, view_ids::kHistoryCurve, view_ids::kDeviceList}));
  }

  void unknownTanksAndActionsGoNowhere() {
    Fixture f;
    QVERIFY(f.Ready());
    QVERIFY(!f.router.Run(QStringLiteral("00 00 00 00 00 00 00 00"), int(TankAction::Locate)));
    QVERIFY(!f.router.Run(QStringLiteral("00 00 00 00 00 00 00 00"), int(TankAction::DeviceInfo)));
    QVERIFY(!f.router.Run(f.IdOf("A01"), 7));
    QVERIFY(!f.router.RunForAlarm(12345, int(TankAction::Locate)));  // no such alarm
    QVERIFY(f.shown.isEmpty());
    QVERIFY(f.located.isEmpty());
  }

  // A level tile's menu names its tank by ID; the router follows the view's
  // signal as it follows the map's.
  void aLevelTileAsksForItsOwnTank() {
    Fixture f;
    QVERIFY(f.Ready());
    LevelView level(*f.fake);
    f.router.Follow(&level);
    QTRY_COMPARE_WITH_TIMEOUT(level.Tiles()->rowCount(), 3, kWaitMs);
    int row = -1;
    for (int r = 0; r < level.Tiles()->rowCount(); ++r)
      if (level.Tiles()->index(r, 0).data(LevelTileModel::kInstrumentIdRole).toString() == f.IdOf("C03")) row = r;
    QVERIFY(row >= 0);
    level.RequestTankAction(level.Tiles()->index(row, 0), int(TankAction::Locate));
    QCOMPARE(f.located, QStringList{"C03"});
    // The double click takes the first entry of the menu: locate.
    emit level.TileList()->doubleClicked(level.Tiles()->index(row, 0));
    QCOMPARE(f.located, (QStringList{"C03", "C03"}));
  }
};

QTEST_MAIN(TankActionsTest)
#include "tank_actions_test.moc"
