// The device list's parts without a window: the column order, the cells,
// the model's signals over snapshots, the sort values and the device
// editor's draft as the core sends it.
#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <map>

#include "core/datacenter/device_settings_request.h"
#include "core/datacenter/device_snapshot_builder.h"
#include "core/store/tests/store_test_support.h"
#include "ui/model/sort_proxy.h"
#include "ui/views/device_list/device_column_widths.h"
#include "ui/views/device_list/device_filter.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_proxy.h"
#include "ui/views/device_list/device_settings_texts.h"

using namespace quarnel::ui;

using quarnel::ClientSettings;
using quarnel::DeviceRow;
using quarnel::DeviceSnapshot;
using quarnel::DeviceSnapshotPtr;

namespace {

// Makes a row with only the fields most cases compare; everything else keeps DeviceRow's defaults.
DeviceRow Device(const std::string& tank, int32_t remaining, int32_t alarm) {
  DeviceRow d;
  d.tankNo = tank;
  d.remaining = remaining;
  d.alarmWeight = alarm;
  d.instrumentId = "10 20 30 40 AB CD 00 " + tank;  // distinct per tank in these cases
  return d;
}

DeviceSnapshotPtr Snapshot(std::vector<DeviceRow> rows) {
  // The static counter gives every snapshot made here a higher revision than the one before, so
  // even identical rows arrive as a new snapshot.
  static uint64_t revision = 0;
  auto snapshot = std::make_shared<DeviceSnapshot>();
  snapshot->revision = ++revision;
  snapshot->rows = std::move(rows);
  return snapshot;
}

// The catalogue column of a header, for readable cases.
int Column(const QString& header) { return DeviceColumnOf(header); }

// Cuts width bytes at offset at out of the 172-byte request, for comparing a single field.
QByteArray Field(const std::array<uint8_t, 172>& r, int at, int width) {
  return QByteArray(reinterpret_cast<const char*>(r.data()) + at, width);
}

// Code page 936 bytes given in hex, padded with zeros to the field's width.
QByteArray Padded(const char* hex, int width) {
  // resize pads the decoded bytes with zeros up to width, so a field's expected value includes its
  // padding.
  QByteArray bytes = QByteArray::fromHex(hex);
  bytes.resize(width, '\0');
  return bytes;
}

// Watches every content and structure signal a model can send, so Total tells whether a step
// signalled anything at all.
struct ModelSpies {
  explicit ModelSpies(QAbstractItemModel& model)
      : changed(&model, &QAbstractItemModel::dataChanged),
        reset(&model, &QAbstractItemModel::modelReset),
        inserted(&model, &QAbstractItemModel::rowsInserted),
        removed(&model, &QAbstractItemModel::rowsRemoved),
        layout(&model, &QAbstractItemModel::layoutChanged) {}
  int Total() const {
    return int(changed.count() + reset.count() + inserted.count() + removed.count() + layout.count());
  }
  QSignalSpy changed, reset, inserted, removed, layout;
};

}  // namespace

class DeviceListPartsTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives one position per catalogue column, and the headers expected in list order.
  void columnsFollowTheirPositions_data() {
    QTest::addColumn<QList<int>>("positions");  // catalogue order
    QTest::addColumn<QStringList>("headers");
    // -1 hides a column; entries are indexed by catalogue column.
    QList<int> hidden(kDeviceListColumnCount, -1);
    QTest::newRow("all hidden") << hidden << QStringList{};
    QList<int> three = hidden;
    three[Column("地址")] = 1;
    three[Column("罐号")] = 2;
    three[Column("当前状态")] = 3;
    QTest::newRow("chosen order") << three << QStringList{"地址", "罐号", "当前状态"};
    // A position of 0, as for a key missing from the settings file, hides the column just as -1
    // does.
    QList<int> absent(kDeviceListColumnCount, 0);  // keys missing from config.ini
    absent[Column("描述")] = 1;
    QTest::newRow("absent keys hide") << absent << QStringList{"描述"};
    // Positions 4 and 19 still show, in that order, as the first and second list columns, while 20
    // drops out.
    QList<int> gaps = hidden;
    gaps[Column("罐号")] = 4;
    gaps[Column("地址")] = 19;
    gaps[Column("描述")] = 20;  // beyond the builder's positions
    QTest::newRow("gaps close up") << gaps << QStringList{"罐号", "地址"};
  }
  void columnsFollowTheirPositions() {
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, headers);
    ClientSettings s;
    // Writes each catalogue column's position into its own settings field through the catalogue's
    // member pointer.
    for (int c = 0; c < kDeviceListColumnCount; ++c) s.*DeviceListColumns()[c].position = positions[c];
    QCOMPARE(HeadersOf(VisibleDeviceColumns(s)), headers);
    // The chooser offers every other column, in catalogue order.
    QCOMPARE(int(VisibleDeviceColumns(s).size() + HiddenDeviceColumns(s).size()), kDeviceListColumnCount);
    DeviceListModel model;
    model.SetColumns(VisibleDeviceColumns(s));
    // There is one more column than headers, because column 0 is the running number.
    QCOMPARE(model.columnCount(), headers.size() + 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("序号"));
  }

  void chooserOrderIsWrittenAsOneTwoThree() {
    ClientSettings s;
    // The chooser's order writes positions 1 and 2 and hides every other column with -1.
    SetDeviceColumnOrder(s, {"是否在线", "罐号"});
    QCOMPARE(s.onlineColumn, 1);
    QCOMPARE(s.serialColumn, 2);
    QCOMPARE(s.companyColumn, -1);
    QCOMPARE(s.locationColumn, -1);
    QCOMPARE(HeadersOf(VisibleDeviceColumns(s)), (QStringList{"是否在线", "罐号"}));
  }

  void cellsShowTheRow_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<QString>("text");
    // The state is 正常 only when the remaining weight is above the alarm weight: 501 over 500
    // passes, while 500 equal to 500 gives 缺料.
    QTest::newRow("above alarm") << "当前状态" << 501 << 500 << "正常";
    QTest::newRow("equal weights") << "当前状态" << 500 << 500 << "缺料";
    QTest::newRow("negative state") << "当前状态" << -1 << 0 << "缺料";
    // A negative remaining weight still yields a state, but its own cell is left empty.
    QTest::newRow("negative remaining") << "当前余量" << -1 << 0 << "";
    QTest::newRow("remaining") << "当前余量" << 12345 << 0 << "12345";
    QTest::newRow("alarm weight") << "报警重量" << 0 << -20 << "-20";
  }
  void cellsShowTheRow() {
    QFETCH(QString, header);
    QFETCH(int, remaining);
    QFETCH(int, alarm);
    QFETCH(QString, text);
    QCOMPARE(DeviceCellText(Column(header), Device("A1", remaining, alarm)), text);
  }

  void coordinatesAreYThenXWithFourDecimals() {
    DeviceRow d = Device("A1", 0, 0);
    d.coordX = 116.40739;
    d.coordY = 39.9;
    // Y comes first and each value is rounded to four places: 116.40739 shows as 116.4074 and 39.9
    // as 39.9000.
    QCOMPARE(DeviceCellText(Column("定位坐标"), d), QStringLiteral("39.9000-116.4074"));
  }

  // The forecast's columns: "—" and no sort value (last) without a forecast.
  void forecastColumns() {
    // A missing forecast, with its reason, shows the dash in both forecast columns.
    DeviceRow none = Device("A1", 9000, 1000);
    none.forecast.missingReason = "用量记录不足3天（已有0天）";
    QCOMPARE(DeviceCellText(Column("日均用量"), none), QStringLiteral("—"));
    QCOMPARE(DeviceCellText(Column("预计用完"), none), QStringLiteral("—"));
    QVERIFY(!DeviceSortValue(Column("预计用完"), none).isValid());
    DeviceRow soon = Device("A2", 9000, 1000);
    soon.forecast.available = true;
    soon.forecast.dailyUseKg = 12345;
    const int64_t at = QDateTime::currentSecsSinceEpoch() + 3600;
    soon.forecast.empty.likely = at;
    // 12345 kg a day shows in tonnes with one decimal, as 12.3 t.
    QCOMPARE(DeviceCellText(Column("日均用量"), soon), QStringLiteral("12.3 t"));
    QCOMPARE(DeviceCellText(Column("预计用完"), soon), QDateTime::fromSecsSinceEpoch(at).toString(QStringLiteral("MM-dd HH:mm")));
    QCOMPARE(DeviceSortValue(Column("预计用完"), soon).toLongLong(), at);
    // A forecast appearing counts as a possible change of that cell.
    QVERIFY(DeviceCellMayDiffer(Column("预计用完"), none, soon));
  }

  void lastChangeShowsTimeAgeAndTheStuckMark_data() {
    QTest::addColumn<qint64>("age");  // seconds
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<QString>("text");
    // The time drops the seconds. 600 s is under an hour, 5 h 59 s shows 5 hours, 47 h is still
    // shown in hours, and 73 h shows 3 days, with whole units rounded down.
    QTest::newRow("just now") << qint64(600) << false << "03-01 08:15（不到1小时）";
    QTest::newRow("hours") << qint64(5 * 3600 + 59) << false << "03-01 08:15（5小时）";
    QTest::newRow("47 hours") << qint64(47 * 3600) << false << "03-01 08:15（47小时）";
    QTest::newRow("days, stuck") << qint64(73 * 3600) << true << "03-01 08:15（3天）  读数长时间未变";
  }
  void lastChangeShowsTimeAgeAndTheStuckMark() {
    QFETCH(qint64, age);
    QFETCH(bool, stuck);
    QFETCH(QString, text);
    DeviceRow d = Device("A1", 800, 500);
    d.weightChangedAt = QDateTime(QDate(2026, 3, 1), QTime(8, 15, 2)).toSecsSinceEpoch();
    d.readingStuck = stuck;
    QCOMPARE(LastChangeText(d, d.weightChangedAt + age), text);
    d.weightChangedAt = 0;
    // A change time of zero means unknown and gives no text.
    QCOMPARE(LastChangeText(d, age), QString());  // unknown
  }

  void rowsAreMutedWhileTheLinkIsDownAndStuckOnesMarked() {
    DeviceRow d = Device("A1", 800, 500);
    quarnel::LinkState live;
    live.connected = true;
    live.tableTime = 1'772'000'000;
    // A live link and a normal reading give no colour at all.
    QVERIFY(!DeviceRowColour(live, d).isValid());
    d.readingStuck = true;
    const QVariant stuck = DeviceRowColour(live, d);
    QVERIFY(stuck.isValid());
    quarnel::LinkState down = live;
    down.connected = false;
    // A down link mutes the row even when its reading is stuck.
    QVERIFY(DeviceRowColour(down, d).isValid());
    QVERIFY(DeviceRowColour(down, d) != stuck);  // muted wins over the mark's colour
  }

  void onlineOnlyForTheValueOne() {
    // The link's record keeps the flag as a byte: only 1 is online.
    for (uint8_t flag : {0, 1, 2}) {
      quarnel::test::LiveRecord r;
      r.WithId(quarnel::test::TestId(flag)).Tank("T" + std::to_string(flag)).Online(flag);
      quarnel::GprsBaseInfo live;
      // The record's bytes are copied whole into the live info, which RowFromLive then turns into
      // a row.
      std::memcpy(live.bytes.data(), r.data(), live.bytes.size());
      // A flag of 2 shows offline, just like 0.
      QCOMPARE(DeviceCellText(Column("是否在线"), quarnel::RowFromLive(live)),
               flag == 1 ? QStringLiteral("在线") : QStringLiteral("离线"));
    }
  }

  void theModelHoldsTheSnapshotItself() {
    DeviceListModel model;
    const DeviceSnapshotPtr snapshot = Snapshot({Device("A1", 10, 5), Device("A2", 20, 5)});
    model.SetSnapshot(snapshot);
    QCOMPARE(model.Snapshot().get(), snapshot.get());
    // The same address proves the model hands out the snapshot's own row rather than a copy.
    QCOMPARE(&model.RowAt(1), &snapshot->rows[1]);
    // RowOf finds the row by instrument ID; an unknown ID gives -1.
    QCOMPARE(model.RowOf(snapshot->rows[1].instrumentId), 1);
    QCOMPARE(model.RowOf("no such device"), -1);
  }

  void aSnapshotWithoutChangesSignalsNothing_data() {
    QTest::addColumn<int>("sortColumn");
    QTest::newRow("sorted by tank") << Column("罐号");
    QTest::newRow("sorted by remaining") << Column("当前余量");
  }
  void aSnapshotWithoutChangesSignalsNothing() {
    QFETCH(int, sortColumn);
    DeviceListModel model;
    // Shows 罐号, 公司名称 and 当前余量, so both sort columns in the data rows are shown columns.
    model.SetColumns({0, 1, 4});
    model.SetSortColumn(sortColumn);
    DeviceListProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(0);
    DeviceRow other = Device("A2", 20, 5);
    other.deviceStatus = 1;  // a value the list does not show
    model.SetSnapshot(Snapshot({Device("A1", 10, 5), Device("A2", 20, 5)}));
    // The spies start after the first snapshot, so only the two snapshots that follow are counted.
    ModelSpies source(model);
    ModelSpies shown(proxy);
    // Equal rows in a new snapshot object signal nothing.
    model.SetSnapshot(Snapshot({Device("A1", 10, 5), Device("A2", 20, 5)}));
    // Only deviceStatus differs and no column shows it, so again nothing is signalled; the proxy
    // sends no re-sort either.
    model.SetSnapshot(Snapshot({Device("A1", 10, 5), other}));
    QCOMPARE(source.Total(), 0);
    QCOMPARE(shown.Total(), 0);
  }

  void changedCellsAloneAreSignalled() {
    DeviceListModel model;
    model.SetColumns({0, 1, 4, 3});  // 罐号 公司名称 当前余量 当前状态
    model.SetSnapshot(Snapshot({Device("A1", 10, 5), Device("A2", 20, 5), Device("A3", 30, 5)}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // 21 stays above the alarm weight of 5, so only A2's 当前余量 cell, model column 3, changes.
    DeviceRow a2 = Device("A2", 21, 5);  // remaining only: state stays 正常
    // 4 falls below 5, so both 当前余量 and 当前状态 change. Being neighbours, they are signalled as one
    // range from column 3 to column 4, and the unshown address adds nothing.
    DeviceRow a3 = Device("A3", 4, 5);   // remaining and state, neighbours
    a3.address = "not shown";
    model.SetSnapshot(Snapshot({Device("A1", 10, 5), a2, a3}));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(1, 3));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(1, 3));
    QCOMPARE(changed[1][0].toModelIndex(), model.index(2, 3));
    QCOMPARE(changed[1][1].toModelIndex(), model.index(2, 4));
    QCOMPARE(model.data(model.index(2, 4), Qt::DisplayRole).toString(), QStringLiteral("缺料"));
  }

  void aChangedSortValueIsSignalledOnColumnZero() {
    DeviceListModel model;
    model.SetColumns({0});
    // The sort column is not shown; only 罐号 is.
    model.SetSortColumn(Column("当前余量"));
    model.SetSnapshot(Snapshot({Device("A1", 10, 5), Device("A2", 20, 5), Device("A3", 30, 5)}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A1's remaining weight goes from 10 to 40, which no cell shows, so the single signal covers
    // column 0 and names kSortRole.
    model.SetSnapshot(Snapshot({Device("A1", 40, 5), Device("A2", 20, 5), Device("A3", 30, 5)}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, 0));
    QVERIFY(changed[0][2].value<QList<int>>().contains(kSortRole));
  }

  void goneDevicesAreRemovedAndNewOnesAppended() {
    DeviceListModel model;
    model.SetColumns({0});
    model.SetSnapshot(Snapshot({Device("A1", 0, 0), Device("A2", 0, 0), Device("A3", 0, 0)}));
    ModelSpies spies(model);
    // A2 goes: only its row leaves, A3 moves up with its cells unchanged.
    model.SetSnapshot(Snapshot({Device("A1", 0, 0), Device("A3", 0, 0)}));
    // rowsRemoved's first and last rows are both 1, which is just A2's row.
    QCOMPARE(spies.removed.count(), 1);
    QCOMPARE(spies.removed[0][1].toInt(), 1);
    QCOMPARE(spies.removed[0][2].toInt(), 1);
    // A3 moving up from row 2 to row 1 needs no dataChanged.
    QCOMPARE(spies.changed.count(), 0);
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("A3"));
    // B2 comes before A3 in the snapshot: it is appended, A3 keeps its row.
    model.SetSnapshot(Snapshot({Device("A1", 0, 0), Device("B2", 0, 0), Device("A3", 0, 0)}));
    QCOMPARE(spies.inserted.count(), 1);
    // B2 is inserted at row 2, the end, even though it is second in the snapshot.
    QCOMPARE(spies.inserted[0][1].toInt(), 2);
    QCOMPARE(spies.changed.count(), 0);
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("A3"));
    // Column 0 shows the model row plus one.
    QCOMPARE(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("3"));
    QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("B2"));
    // Everything gone, then an empty snapshot again: nothing more.
    model.SetSnapshot(Snapshot({}));
    QCOMPARE(model.rowCount(), 0);
    const int before = spies.Total();
    // A null snapshot after an empty one has no rows to remove and sends no reset.
    model.SetSnapshot(nullptr);
    QCOMPARE(spies.Total(), before);
    QCOMPARE(spies.reset.count(), 0);
  }

  void repeatedIdsAreFollowedInOrder() {
    DeviceListModel model;
    model.SetColumns({0});
    DeviceRow first = Device("A1", 0, 0);
    DeviceRow second = Device("A2", 0, 0);
    // Both rows share one instrument ID.
    second.instrumentId = first.instrumentId;
    model.SetSnapshot(Snapshot({first, second}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // B0 comes first in the snapshot. The two repeated IDs keep their rows by order of appearance,
    // and B0 is appended as row 2.
    model.SetSnapshot(Snapshot({Device("B0", 0, 0), first, second}));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("A1"));
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("A2"));
    QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("B0"));
  }

  void theProxySortsOnTypedValues_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("tanks");   // in snapshot order
    QTest::addColumn<QStringList>("values");  // of the sort column, in snapshot order
    QTest::addColumn<QStringList>("shown");   // tanks as the list shows them
    // Natural order ignores case and reads digits as a number: A1, A2, a3, A10, B1. The values are
    // empty because the tank number is itself the sort column.
    QTest::newRow("tank numbers in natural order")
        << "罐号" << QStringList{"A10", "A2", "B1", "a3", "A1"} << QStringList{"", "", "", "", ""}
        << QStringList{"A1", "A2", "a3", "A10", "B1"};
    // Chinese names sort by pinyin: 阿城, 北京, 成都, 张家口.
    QTest::newRow("companies in pinyin order")
        << "公司名称" << QStringList{"T1", "T2", "T3", "T4"} << QStringList{"张家口", "北京", "阿城", "成都"}
        << QStringList{"T3", "T2", "T4", "T1"};
    // These compare as numbers, not texts: -1, 9, 25, 100. As text, 100 would come before 25 and
    // 9.
    QTest::newRow("remaining as numbers")
        << "当前余量" << QStringList{"T1", "T2", "T3", "T4"} << QStringList{"100", "9", "-1", "25"}
        << QStringList{"T3", "T2", "T4", "T1"};
    // The hex text in numeric order would put 5B before 10.
    QTest::newRow("instrument IDs as their bytes")
        << "仪表SN号" << QStringList{"T1", "T2", "T3", "T4"}
        << QStringList{"86 10 00 00 00 00 01 00", "86 10 00 00 00 00 00 5B", "86 10 00 00 00 00 00 10",
                       "0A 00 00 00 00 00 00 00"}
        << QStringList{"T4", "T3", "T2", "T1"};
  }
  void theProxySortsOnTypedValues() {
    QFETCH(QString, header);
    QFETCH(QStringList, tanks);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);
    std::vector<DeviceRow> rows;
    for (int i = 0; i < tanks.size(); ++i) {
      DeviceRow d = Device(tanks[i].toStdString(), 0, 0);
      if (header == "公司名称") d.companyName = values[i].toStdString();
      if (header == "当前余量") d.remaining = values[i].toInt();
      // In the instrument ID case, the given text replaces Device's ID. Compared as bytes, the one
      // starting 0A leads; among the ones starting 86 10, the last two bytes order 00 10, 00 5B,
      // 01 00.
      if (header == "仪表SN号") d.instrumentId = values[i].toStdString();
      rows.push_back(d);
    }
    DeviceListModel model;
    // Only 罐号 is shown, as model column 1; the sort column is set separately below.
    model.SetColumns({Column("罐号")});
    DeviceListProxy proxy;
    proxy.setSourceModel(&model);
    // The proxy is told to sort before the sort column and the rows are given, so the expected
    // order must come from the rows as they arrive.
    proxy.sort(0);
    model.SetSortColumn(Column(header));
    model.SetSnapshot(Snapshot(rows));
    QStringList seen;
    for (int r = 0; r < proxy.rowCount(); ++r) {
      QCOMPARE(proxy.index(r, 0).data().toString(), QString::number(r + 1));  // 序号 as shown
      seen << proxy.index(r, 1).data().toString();
    }
    QCOMPARE(seen, shown);
  }

  void filterMatchesTankSiteCompanyOrPhone_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    // An empty text, or one of only spaces, keeps every row.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("spaces only") << "  " << true;
    // The tank number BJ-007 matches lower-case text.
    QTest::newRow("tank, any case") << "bj-0" << true;
    QTest::newRow("site") << "望京" << true;
    QTest::newRow("company") << "建工" << true;
    QTest::newRow("phone digits") << "1380013" << true;
    // The text is trimmed before matching.
    QTest::newRow("spaces around") << " 望京 " << true;
    // Fields other than tank number, site, company and phone never match, even when they hold the
    // text.
    QTest::newRow("address is not searched") << "朝阳路" << false;
    QTest::newRow("description is not searched") << "塔吊" << false;
    QTest::newRow("instrument ID is not searched") << "AB CD" << false;
    QTest::newRow("nothing") << "上海" << false;
  }
  void filterMatchesTankSiteCompanyOrPhone() {
    QFETCH(QString, text);
    QFETCH(bool, matches);
    DeviceRow d = Device("BJ-007", 0, 0);
    d.siteName = "望京三号地块";
    d.companyName = "北京建工新型建材";
    d.contactPhone = "13800138000";
    d.address = "朝阳路八号";
    d.description = "塔吊旁";
    QCOMPARE(DeviceMatchesFilter(d, text), matches);
  }

  // The filter keeps the natural order and the running number counts the
  // rows shown; a device that comes to match later appears.
  void theFilterKeepsTheNaturalOrder() {
    std::vector<DeviceRow> rows;
    // Only B7 gets a site holding the letter a; C3 matches nothing yet.
    for (const char* tank : {"A10", "B7", "A2", "a1", "C3"}) rows.push_back(Device(tank, 0, 0));
    rows[1].siteName = "A区工地";
    DeviceListModel model;
    model.SetColumns({Column("罐号")});
    DeviceListProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(0);
    model.SetSortColumn(Column("罐号"));
    model.SetSnapshot(Snapshot(rows));
    // "a" matches a1, A2 and A10 by tank number in any case, and B7 by its site.
    proxy.SetFilterText(QStringLiteral("a"));
    auto shown = [&proxy] {
      QStringList seen;
      for (int r = 0; r < proxy.rowCount(); ++r)
        seen << proxy.index(r, 0).data().toString() + ":" + proxy.index(r, 1).data().toString();
      return seen;
    };
    // The matches keep the natural tank order, and the running number counts only them.
    QCOMPARE(shown(), (QStringList{"1:a1", "2:A2", "3:A10", "4:B7"}));
    rows[4].contactPhone = "0a";  // C3 comes to match
    // The phone is shown in no column, so the model signals no change; the proxy refilters on
    // snapshotTaken because a text is typed.
    model.SetSnapshot(Snapshot(rows));
    QCOMPARE(shown(), (QStringList{"1:a1", "2:A2", "3:A10", "4:B7", "5:C3"}));
    // An empty text keeps every row again.
    proxy.SetFilterText(QString());
    QCOMPARE(proxy.rowCount(), 5);
  }

  // An instrument ID, coordinates, phones and a long company name show
  // whole in their columns at small and large fonts alike.
  void columnsHoldTheirTextsWhole_data() {
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("12 px") << 12;
    // 12 px enlarged by kListFontFactor 1.1 is 13.2, so 13 px.
    QTest::newRow("13 px, enlarged 1.1 from 12") << 13;
    QTest::newRow("20 px") << 20;
  }
  void columnsHoldTheirTextsWhole() {
    QFETCH(int, pixelSize);
    QFont font;
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    DeviceRow d = Device("BJ-001", 1234567, 1000);
    // The values are picked long: a negative coordinate pair, a seven-digit weight, a phone with
    // an area code and a twelve-character company name.
    d.instrumentId = "86 10 5B 6D A9 56 00 00";
    d.coordX = -116.397128;
    d.coordY = -39.916527;
    d.contactPhone = "0755-88889999";
    d.companyName = "北京建工新型建材有限公司";
    for (const QString header : {"仪表SN号", "定位坐标", "联系电话", "公司名称", "当前余量", "罐号"}) {
      const QString text = DeviceCellText(Column(header), d);
      // Each text plus the cell padding must fit within the width measured for its header.
      QVERIFY2(metrics.horizontalAdvance(text) + DeviceCellPadding(metrics) <= DeviceColumnWidth(header, metrics),
               qPrintable(header + ": " + text));
    }
    // The running number column holds five digits.
    QVERIFY(metrics.horizontalAdvance("99999") < RunningNumberColumnWidth(metrics));
    // A column without a typical text is as wide as its header.
    QCOMPARE(DeviceColumnWidth(QStringLiteral("最近变化"), metrics),
             metrics.horizontalAdvance(QStringLiteral("最近变化")) + DeviceCellPadding(metrics));
  }

  void editorDraftReachesTheRequestCutAtWholeCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // 10 Chinese characters: 20 bytes and 12 zeros.
    QTest::newRow("company fits") << "company" << "北京金隅干混砂浆公司"
                                  << Padded("B1B1BEA9BDF0D3E7B8C9BBECC9B0BDACB9ABCBBE", 32);
    // 5 Chinese characters in 8 bytes: the first four.
    QTest::newRow("tank cut") << "tank" << "一二三四五" << Padded("D2BBB6FEC8FDCBC4", 8);
    // One ASCII byte first: the fourth character would be cut in half.
    QTest::newRow("tank odd cut") << "tank" << "A一二三四" << Padded("41D2BBB6FEC8FD", 8);
    // Two ASCII bytes and three double-byte characters fill all 8 bytes, so no zero is added.
    QTest::newRow("tank fills") << "tank" << "AB一二三" << Padded("4142D2BBB6FEC8FD", 8);
    // Eight ASCII characters fill the field exactly.
    QTest::newRow("mortar ascii cut") << "mortar" << "M7.5-DRY" << Padded("4D372E352D445259", 8);
    // One ASCII byte and 16 double-byte characters make 33 bytes. The last character would be
    // split, so 31 bytes are kept and one zero pads the field.
    QTest::newRow("site odd cut") << "site" << "X" + QString(16, QChar(0x5DE5))
                                  << Padded("58B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4B9A4", 32);
    QTest::newRow("address") << "address" << "朝阳区'; DROP" << Padded("B3AFD1F4C7F8273B2044524F50", 32);
  }
  void editorDraftReachesTheRequestCutAtWholeCharacters() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    DeviceEditTexts t;
    t.instrumentId = QStringLiteral("86 10 00 00 00 00 00 2A");
    // Maps each field to the text it is written from, plus its byte offset and width in the
    // request.
    const std::map<QString, std::pair<QString*, std::pair<int, int>>> fields = {
        {"company", {&t.companyName, {40, 32}}}, {"tank", {&t.tankNo, {120, 8}}},
        {"mortar", {&t.mortarType, {128, 8}}},   {"site", {&t.siteName, {136, 32}}},
        {"address", {&t.address, {8, 32}}}};
    const auto& [target, place] = fields.at(field);
    *target = text;
    // DraftOf turns the texts into the draft, and DeviceSettingsRequest builds the request bytes
    // from it.
    const auto r = quarnel::DeviceSettingsRequest(DraftOf(t));
    QCOMPARE(Field(r, place.first, place.second), bytes);
    // Every case also checks that the instrument ID text is written as its 8 bytes at the start.
    QCOMPARE(Field(r, 0, 8), QByteArray::fromHex("861000000000002A"));
  }

  void alarmWeightIsItsLeadingDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // An empty text gives 0, and a text with trailing letters is read by its leading digits only.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "2500" << 2500;
    QTest::newRow("leading digits") << "12kg" << 12;
  }
  void alarmWeightIsItsLeadingDigits() {
    QFETCH(QString, text);
    QFETCH(int, value);
    DeviceEditTexts t;
    t.alarmWeight = text;
    QCOMPARE(DraftOf(t).alarmWeightKg, value);
    // Little-endian at the end of the request.
    const auto r = quarnel::DeviceSettingsRequest(DraftOf(t));
    // The four bytes are joined low byte first. The top byte is widened to uint32_t before its
    // shift, so a value of 0x80 or more is not shifted into the sign bit of the int it would
    // otherwise be promoted to.
    const uint32_t sent = r[168] | r[169] << 8 | r[170] << 16 | uint32_t(r[171]) << 24;
    // Read back as signed to compare with the expected int.
    QCOMPARE(int32_t(sent), value);
  }
};

// Creates the application and runs each private slot, with each _data slot feeding the rows of its
// test.
QTEST_MAIN(DeviceListPartsTest)
#include "device_list_parts_test.moc"
