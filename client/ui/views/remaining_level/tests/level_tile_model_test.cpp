// The level tiles as a model over the device snapshot: one tile per device,
// the filters, and what a new snapshot tells the views.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "ui/views/remaining_level/level_filter_proxy.h"
#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_tiles.h"

using namespace quarnel::ui;

namespace {

const QString kA = QStringLiteral("甲公司"), kB = QStringLiteral("乙公司");
const QString kOne = QStringLiteral("一号工地"), kTwo = QStringLiteral("二号工地");

// Builds one device row from its tank name. The tank name ends the instrument ID, so each tank
// gets its own ID. Every row gets alarm weight 1000, so the default 2500 of 10000 comes out at 25
// percent and not low.
quarnel::DeviceRow Device(const QString& tank, const QString& company = kA, const QString& site = kOne,
                          int32_t remaining = 2500, uint32_t capacity = 10000) {
  quarnel::DeviceRow row;
  row.instrumentId = "86 10 00 00 00 00 00 " + tank.toStdString();
  row.tankNo = tank.toStdString();
  row.companyName = company.toStdString();
  row.siteName = site.toStdString();
  row.remaining = remaining;
  row.capacity = capacity;
  row.alarmWeight = 1000;
  return row;
}

// Wraps the rows in a shared snapshot. Tests pass a higher revision for each later snapshot, as a
// newer device list would carry.
quarnel::DeviceSnapshotPtr Snapshot(std::vector<quarnel::DeviceRow> rows, uint64_t revision = 1) {
  auto snapshot = std::make_shared<quarnel::DeviceSnapshot>();
  snapshot->revision = revision;
  snapshot->rows = std::move(rows);
  return snapshot;
}

// A, B, A, B, A over the two companies and sites.
std::vector<quarnel::DeviceRow> Five() {
  return {Device("A1", kA, kOne), Device("B1", kB, kOne), Device("A2", kA, kTwo), Device("B2", kB, kTwo),
          Device("A3", kA, kOne)};
}

// Reads the display text of column 0 row by row, so it works the same on the tile model and on the
// filter proxy over it.
QStringList Captions(const QAbstractItemModel& model) {
  QStringList captions;
  for (int row = 0; row < model.rowCount(); ++row) captions << model.index(row, 0).data().toString();
  return captions;
}

// Every signal a view could act on.
struct ModelSignals {
  // The spies are attached only after a test has set up its model, so they count just the signals
  // of the step under test.
  explicit ModelSignals(QAbstractItemModel& model)
      : changed(&model, &QAbstractItemModel::dataChanged),
        inserted(&model, &QAbstractItemModel::rowsInserted),
        removed(&model, &QAbstractItemModel::rowsRemoved),
        reset(&model, &QAbstractItemModel::modelReset),
        layout(&model, &QAbstractItemModel::layoutChanged) {}
  // Zero means no attached view was told to redraw, insert, remove or relayout anything.
  int Total() const {
    return int(changed.count() + inserted.count() + removed.count() + reset.count() + layout.count());
  }
  QSignalSpy changed, inserted, removed, reset, layout;
};

}  // namespace

class LevelTileModelTest : public QObject {
  Q_OBJECT
 private slots:
  void oneTilePerDeviceInSnapshotOrder() {
    LevelTileModel model;
    QCOMPARE(model.rowCount(), 0);
    // The order stays as in the snapshot: a numeric sort would put B-2 first. The remaining weight
    // of -1 makes B-2 an implausible reading, which adds "读数异常" to its caption.
    model.SetSnapshot(Snapshot({Device("B-10", kA, kOne, 2500), Device("B-2", kB, kTwo, -1)}));
    QCOMPARE(Captions(model), (QStringList{"B-10", "B-2 读数异常"}));
    const QModelIndex first = model.index(0);
    // 2500 of 10000 is 25 percent; 2500 is above the alarm weight of 1000, so the tile is not low.
    QCOMPARE(first.data(LevelTileModel::kPercentRole).toInt(), 25);
    QCOMPARE(first.data(LevelTileModel::kLowRole).toBool(), false);
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), QStringLiteral("余量：2500 kg\n容量：10000 kg\n工地：一号工地"));
    QCOMPARE(first.data(LevelTileModel::kCompanyRole).toString(), kA);
    QCOMPARE(model.index(1).data(LevelTileModel::kSiteRole).toString(), kTwo);
    // An implausible reading shows as an empty bar.
    QCOMPARE(model.index(1).data(LevelTileModel::kPercentRole).toInt(), 0);
  }

  void filtersLeaveOutDevicesWithoutTakingTheirPlace_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("captions");
    // AllEntry() in both filters passes every device, in snapshot order.
    QTest::newRow("all") << AllEntry() << AllEntry() << QStringList{"A1", "B1", "A2", "B2", "A3"};
    QTest::newRow("company") << kA << AllEntry() << QStringList{"A1", "A2", "A3"};
    QTest::newRow("company and site") << kA << kTwo << QStringList{"A2"};
    QTest::newRow("site only") << AllEntry() << kOne << QStringList{"A1", "B1", "A3"};
    QTest::newRow("matching nothing") << QStringLiteral("丙公司") << AllEntry() << QStringList{};
    // A company is matched by its whole name; a leading part of it matches nothing.
    QTest::newRow("exact names only") << QStringLiteral("甲公") << AllEntry() << QStringList{};
  }
  void filtersLeaveOutDevicesWithoutTakingTheirPlace() {
    QFETCH(QString, company);
    QFETCH(QString, site);
    QFETCH(QStringList, captions);
    LevelTileModel model;
    model.SetSnapshot(Snapshot(Five()));
    LevelFilterProxy shown;
    shown.setSourceModel(&model);
    shown.SetFilters(company, site);
    QCOMPARE(Captions(shown), captions);
  }

  void filteredTilesFollowNewSnapshots() {
    LevelTileModel model;
    model.SetSnapshot(Snapshot(Five()));
    LevelFilterProxy shown;
    shown.setSourceModel(&model);
    shown.SetFilters(kA, AllEntry());
    std::vector<quarnel::DeviceRow> rows = Five();
    // The proxy must filter again on data changes, not only on the rows it kept before.
    rows[1].companyName = kA.toStdString();  // B1 joins company A
    rows[4].companyName = kB.toStdString();  // A3 leaves it
    rows.push_back(Device("A4", kA, kTwo));
    model.SetSnapshot(Snapshot(rows, 2));
    // Source order is kept: A1 (row 0), B1 (row 1), A2 (row 2), A4 (row 5). A3 has dropped out.
    QCOMPARE(Captions(shown), (QStringList{"A1", "B1", "A2", "A4"}));
  }

  void aSnapshotWithoutChangeSignalsNothing() {
    LevelTileModel model;
    const quarnel::DeviceSnapshotPtr first = Snapshot(Five());
    model.SetSnapshot(first);
    LevelFilterProxy shown;
    shown.setSourceModel(&model);
    ModelSignals fromModel(model);
    ModelSignals fromShown(shown);
    // The very same snapshot pointer is set again and must be a no-op.
    model.SetSnapshot(first);
    // A new snapshot (new revision) whose tiles are the same: a device's
    // position or online flag is not on its tile.
    std::vector<quarnel::DeviceRow> rows = Five();
    // Neither the position nor the online flag is read by a tile role, so a newer revision
    // differing only there signals nothing.
    rows[2].coordX = 39.9;
    rows[3].online = !rows[3].online;
    const quarnel::DeviceSnapshotPtr second = Snapshot(rows, 2);
    model.SetSnapshot(second);
    QCOMPARE(fromModel.Total(), 0);
    QCOMPARE(fromShown.Total(), 0);
    // The model holds the newest snapshot, not a copy.
    QCOMPARE(model.Snapshot().get(), second.get());
  }

  void changedTilesAreSignalledByRow() {
    LevelTileModel model;
    model.SetSnapshot(Snapshot(Five()));
    ModelSignals fromModel(model);
    std::vector<quarnel::DeviceRow> rows = Five();
    rows[1].remaining = 900;
    rows[2].capacity = 30000;
    rows[4].tankNo = "A3-新";
    model.SetSnapshot(Snapshot(rows, 2));
    // Rows 1 and 2 are adjacent, so they come in one dataChanged covering 1 to 2. Row 4 stands
    // apart and gets a second signal covering 4 to 4.
    QCOMPARE(fromModel.changed.count(), 2);
    QCOMPARE(fromModel.changed[0][0].toModelIndex().row(), 1);
    QCOMPARE(fromModel.changed[0][1].toModelIndex().row(), 2);
    QCOMPARE(fromModel.changed[1][0].toModelIndex().row(), 4);
    QCOMPARE(fromModel.changed[1][1].toModelIndex().row(), 4);
    // A change within a row never turns into a reset or a remove and insert.
    QCOMPARE(fromModel.inserted.count() + fromModel.removed.count() + fromModel.reset.count(), 0);
    // 900 is at or below the alarm weight of 1000, so the updated row now reads low.
    QCOMPARE(model.index(1).data(LevelTileModel::kLowRole).toBool(), true);
  }

  void devicesThatComeOrGoAreRowsAtTheEnd() {
    LevelTileModel model;
    model.SetSnapshot(Snapshot(Five()));
    ModelSignals fromModel(model);
    std::vector<quarnel::DeviceRow> rows = Five();
    // Keeping the first two devices drops rows 2 to 4 from the end.
    rows.resize(2);
    model.SetSnapshot(Snapshot(rows, 2));
    QCOMPARE(fromModel.removed.count(), 1);
    // The rowsRemoved arguments are (parent, first, last), hence 2 and 4.
    QCOMPARE(fromModel.removed[0][1].toInt(), 2);
    QCOMPARE(fromModel.removed[0][2].toInt(), 4);
    QCOMPARE(Captions(model), (QStringList{"A1", "B1"}));
    // Growing back to five inserts rows 2 to 4. Rows 0 and 1 are unchanged, so no dataChanged is
    // sent.
    model.SetSnapshot(Snapshot(Five(), 3));
    QCOMPARE(fromModel.inserted.count(), 1);
    QCOMPARE(fromModel.inserted[0][1].toInt(), 2);
    QCOMPARE(fromModel.inserted[0][2].toInt(), 4);
    QCOMPARE(fromModel.changed.count(), 0);
    QCOMPARE(model.rowCount(), 5);
  }

  void moreThanFiveHundredDevicesAllGetATile() {
    std::vector<quarnel::DeviceRow> rows;
    // 629 devices, to show the model keeps no cap of 500 rows.
    for (int i = 0; i < 629; ++i) rows.push_back(Device(QStringLiteral("T%1").arg(i)));
    LevelTileModel model;
    model.SetSnapshot(Snapshot(rows));
    QCOMPARE(model.rowCount(), 629);
    QCOMPARE(model.index(628).data().toString(), QStringLiteral("T628"));
  }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(LevelTileModelTest)
#include "level_tile_model_test.moc"
