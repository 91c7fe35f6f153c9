// The device list's parts without a window: the column order, the cells,
// the model's signals and the 172-byte request of the device editor.
#include <QSignalSpy>
#include <QtTest>

#include <map>

#include "core/store/device_store.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "core/store/tests/store_test_support.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_settings_texts.h"

using namespace quarnel::ui;

using quarnel::ClientSettings;
using quarnel::DeviceRecord;

namespace {

DeviceRecord Device(const std::string& tank, int32_t remaining, int32_t alarm) {
  DeviceRecord d;
  d.tankNo = tank;
  d.remaining = remaining;
  d.alarmWeight = alarm;
  d.instrumentId = "10 20 30 40 AB CD 00 01";
  return d;
}

// The header of every catalogue column, by its name, for readable cases.
int Column(const QString& header) {
  for (int c = 0; c < kDeviceListColumnCount; ++c)
    if (DeviceListColumns()[c].header == header) return c;
  return -1;
}

QByteArray Field(const std::array<uint8_t, 172>& r, int at, int width) {
  return QByteArray(reinterpret_cast<const char*>(r.data()) + at, width);
}

QByteArray Gbk(const char* utf8, int width) {
  QByteArray bytes = QByteArray::fromStdString(pelmark::Utf8ToGbkLossy(utf8));
  bytes.resize(width, '\0');
  return bytes;
}

}  // namespace

class DeviceListPartsTest : public QObject {
  Q_OBJECT
 private slots:
  void columnsFollowTheirPositions_data() {
    QTest::addColumn<QList<int>>("positions");  // catalogue order
    QTest::addColumn<QStringList>("headers");
    QList<int> hidden(13, -1);
    QTest::newRow("all hidden") << hidden << QStringList{};
    QList<int> three = hidden;
    three[Column("地址")] = 1;
    three[Column("罐号")] = 2;
    three[Column("当前状态")] = 3;
    QTest::newRow("chosen order") << three << QStringList{"地址", "罐号", "当前状态"};
    QList<int> absent(13, 0);  // keys missing from config.ini
    absent[Column("描述")] = 1;
    QTest::newRow("absent keys hide") << absent << QStringList{"描述"};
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
    for (int c = 0; c < kDeviceListColumnCount; ++c) s.*DeviceListColumns()[c].position = positions[c];
    QCOMPARE(HeadersOf(VisibleDeviceColumns(s)), headers);
    // The chooser offers every other column, in catalogue order.
    QCOMPARE(int(VisibleDeviceColumns(s).size() + HiddenDeviceColumns(s).size()), kDeviceListColumnCount);
    DeviceListModel model;
    model.SetColumns(VisibleDeviceColumns(s));
    QCOMPARE(model.columnCount(), headers.size() + 1);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("序号"));
  }

  void chooserOrderIsWrittenAsOneTwoThree() {
    ClientSettings s;
    SetDeviceColumnOrder(s, {"是否在线", "罐号"});
    QCOMPARE(s.onlineColumn, 1);
    QCOMPARE(s.serialColumn, 2);
    QCOMPARE(s.companyColumn, -1);
    QCOMPARE(s.locationColumn, -1);
    QCOMPARE(HeadersOf(VisibleDeviceColumns(s)), (QStringList{"是否在线", "罐号"}));
  }

  void cellsShowTheRecord_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<QString>("text");
    QTest::newRow("above alarm") << "当前状态" << 501 << 500 << "正常";
    QTest::newRow("equal weights") << "当前状态" << 500 << 500 << "缺料";
    QTest::newRow("negative state") << "当前状态" << -1 << 0 << "缺料";
    QTest::newRow("negative remaining") << "当前余量" << -1 << 0 << "";
    QTest::newRow("remaining") << "当前余量" << 12345 << 0 << "12345";
    QTest::newRow("alarm weight") << "报警重量" << 0 << -20 << "-20";
  }
  void cellsShowTheRecord() {
    QFETCH(QString, header);
    QFETCH(int, remaining);
    QFETCH(int, alarm);
    QFETCH(QString, text);
    QCOMPARE(DeviceCellText(Column(header), Device("A1", remaining, alarm)), text);
  }

  void coordinatesAreYThenXWithFourDecimals() {
    DeviceRecord d = Device("A1", 0, 0);
    d.coordX = 116.40739;
    d.coordY = 39.9;
    QCOMPARE(DeviceCellText(Column("定位坐标"), d), QStringLiteral("39.9000-116.4074"));
  }

  void onlineOnlyForTheValueOne() {
    // The table keeps the flag as yes/no: an insert takes only 1 as online.
    quarnel::test::TempDir dir;
    quarnel::DeviceStore store;
    QVERIFY(store.OpenDeviceStore(dir.path() / "Database.db", "pw"));
    for (uint8_t flag : {0, 1, 2}) {
      quarnel::test::LiveRecord r;
      r.WithId(quarnel::test::TestId(flag)).Tank("T" + std::to_string(flag)).Online(flag);
      QVERIFY(store.InsertFromLive(r.data()));
    }
    std::vector<DeviceRecord> rows;
    QVERIFY(store.LoadDevices(rows, "罐号"));
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(DeviceCellText(Column("是否在线"), rows[0]), QStringLiteral("离线"));
    QCOMPARE(DeviceCellText(Column("是否在线"), rows[1]), QStringLiteral("在线"));
    QCOMPARE(DeviceCellText(Column("是否在线"), rows[2]), QStringLiteral("离线"));
  }

  void unchangedRowsSignalNothing() {
    DeviceListModel model;
    model.SetColumns({0, 1, 4});
    model.SetRows({Device("A1", 10, 5), Device("A2", 20, 5)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.SetRows({Device("A1", 10, 5), Device("A2", 20, 5)});
    QCOMPARE(changed.count() + reset.count() + inserted.count() + removed.count(), 0);
  }

  void changedCellsAloneAreSignalled() {
    DeviceListModel model;
    model.SetColumns({0, 1, 4, 3});  // 罐号 公司名称 当前余量 当前状态
    model.SetRows({Device("A1", 10, 5), Device("A2", 20, 5), Device("A3", 30, 5)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    DeviceRecord a2 = Device("A2", 21, 5);  // remaining only: state stays 正常
    DeviceRecord a3 = Device("A3", 4, 5);   // remaining and state, neighbours
    a3.address = "not shown";
    model.SetRows({Device("A1", 10, 5), a2, a3});
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(1, 3));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(1, 3));
    QCOMPARE(changed[1][0].toModelIndex(), model.index(2, 3));
    QCOMPARE(changed[1][1].toModelIndex(), model.index(2, 4));
    QCOMPARE(model.data(model.index(2, 4), Qt::DisplayRole).toString(), QStringLiteral("缺料"));
  }

  void rowCountChangesAtTheEnd() {
    DeviceListModel model;
    model.SetColumns({0});
    model.SetRows({Device("A1", 0, 0), Device("A2", 0, 0), Device("A3", 0, 0)});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.SetRows({Device("A1", 0, 0)});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed[0][1].toInt(), 1);
    QCOMPARE(removed[0][2].toInt(), 2);
    model.SetRows({Device("A1", 0, 0), Device("B2", 0, 0)});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("2"));
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("B2"));
  }

  void editorRequestCutsTextsAtWholeCharacters_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // 10 Chinese characters: 20 bytes and 12 zeros.
    QTest::newRow("company fits") << "company" << "北京金隅干混砂浆公司" << Gbk("北京金隅干混砂浆公司", 32);
    // 5 Chinese characters in 8 bytes: the first four.
    QTest::newRow("tank cut") << "tank" << "一二三四五" << Gbk("一二三四", 8);
    // One ASCII byte first: the fourth character would be cut in half.
    QTest::newRow("tank odd cut") << "tank" << "A一二三四" << Gbk("A一二三", 8);
    QTest::newRow("tank fills") << "tank" << "AB一二三" << Gbk("AB一二三", 8);
    QTest::newRow("mortar ascii cut") << "mortar" << "M7.5-DRY" << Gbk("M7.5-DRY", 8);
    QTest::newRow("site odd cut") << "site" << "X" + QString(16, QChar(0x5DE5)) << Gbk(("X" + QString(15, QChar(0x5DE5))).toUtf8().constData(), 32);
    QTest::newRow("address") << "address" << "朝阳区'; DROP" << Gbk("朝阳区'; DROP", 32);
  }
  void editorRequestCutsTextsAtWholeCharacters() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    DeviceEditTexts t;
    t.instrumentId = QStringLiteral("86 10 00 00 00 00 00 2A");
    const std::map<QString, std::pair<QString*, std::pair<int, int>>> fields = {
        {"company", {&t.companyName, {40, 32}}}, {"tank", {&t.tankNo, {120, 8}}},
        {"mortar", {&t.mortarType, {128, 8}}},   {"site", {&t.siteName, {136, 32}}},
        {"address", {&t.address, {8, 32}}}};
    const auto& [target, place] = fields.at(field);
    *target = text;
    const auto r = DeviceSettingsRequestOf(t);
    QCOMPARE(Field(r, place.first, place.second), bytes);
    QCOMPARE(Field(r, 0, 8), QByteArray::fromHex("861000000000002A"));
  }

  void alarmWeightIsItsLeadingDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("digits") << "2500" << 2500;
    QTest::newRow("leading digits") << "12kg" << 12;
  }
  void alarmWeightIsItsLeadingDigits() {
    QFETCH(QString, text);
    QFETCH(int, value);
    DeviceEditTexts t;
    t.alarmWeight = text;
    const auto r = DeviceSettingsRequestOf(t);
    QCOMPARE(pelmark::GetI32(r.data() + 168), value);
  }
};

QTEST_MAIN(DeviceListPartsTest)
#include "device_list_parts_test.moc"

