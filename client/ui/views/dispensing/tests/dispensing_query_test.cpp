// What "查询" decides before sending: the day count, the refusals, the
// request bytes; and the day labels of the table's columns.
#include "ui/views/dispensing/dispensing_query.h"

#include <QtTest>

#include "protocol/byte_order.h"
#include "ui/views/dispensing/dispensing_copy.h"
#include "ui/views/tests/test_devices.h"

using namespace quarnel::ui;

class DispensingQueryTest : public QObject {
  Q_OBJECT
 private slots:
  void dayCountAndRefusal_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("refusal");
    const QString tooLong = QStringLiteral("最多查询45天的打料数据！");
    const QString backwards = QStringLiteral("结束日期不能早于开始日期！");
    QTest::newRow("same day") << QDate(2025, 6, 3) << QDate(2025, 6, 3) << 1 << QString();
    QTest::newRow("1 Jan to 14 Feb") << QDate(2025, 1, 1) << QDate(2025, 2, 14) << 45 << QString();
    QTest::newRow("1 Jan to 15 Feb") << QDate(2025, 1, 1) << QDate(2025, 2, 15) << 46 << tooLong;
    QTest::newRow("month end") << QDate(2025, 3, 31) << QDate(2025, 4, 1) << 2 << QString();
    QTest::newRow("across a leap day") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 3 << QString();
    QTest::newRow("across the year") << QDate(2024, 12, 30) << QDate(2025, 1, 2) << 4 << QString();
    QTest::newRow("the day before") << QDate(2025, 6, 3) << QDate(2025, 6, 2) << 0 << backwards;
    QTest::newRow("a week before") << QDate(2025, 6, 10) << QDate(2025, 6, 3) << -6 << backwards;
  }
  void dayCountAndRefusal() {
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, days);
    QFETCH(QString, refusal);
    QCOMPARE(dispensing::DayCount(first, last), days);
    QCOMPARE(dispensing::RangeRefusal(days), refusal);
  }

  void dayLabelsFollowTheCalendar_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("March") << QDate(2025, 3, 1) << 2 << QStringList{"03.01", "03.02"};
    QTest::newRow("month end") << QDate(2025, 3, 30) << 3 << QStringList{"03.30", "03.31", "04.01"};
    QTest::newRow("leap year") << QDate(2024, 2, 28) << 3 << QStringList{"02.28", "02.29", "03.01"};
    QTest::newRow("new year") << QDate(2024, 12, 31) << 2 << QStringList{"12.31", "01.01"};
  }
  void dayLabelsFollowTheCalendar() {
    QFETCH(QDate, start);
    QFETCH(int, days);
    QFETCH(QStringList, labels);
    dispensing::DispensingCopy copy;
    copy.days = days;
    QCOMPARE(dispensing::HeaderTexts(copy, start), QStringList({"序号", "罐号"}) + labels);
  }

  void requestCarriesTheRangeAndEveryTankNumber() {
    std::vector<quarnel::GprsBaseInfo> devices(3);
    const std::vector<std::string> tanks = {"A01", "罐12345", "BJ-00001"};  // the last fills its 8 bytes
    for (size_t i = 0; i < devices.size(); ++i)
      std::copy_n(views_testing::DeviceRecord(int(i) + 1, {tanks[i], "", ""}).begin(), 208, devices[i].bytes.begin());
    const std::vector<uint8_t> bytes = dispensing::QueryBytes(QDate(2025, 3, 1), 7, devices);
    QCOMPARE(bytes.size(), size_t(12 + 8 * 3));
    QCOMPARE(pelmark::GetU16(bytes.data()), uint16_t(2025));
    QCOMPARE(int(bytes[2]), 3);
    QCOMPARE(int(bytes[3]), 1);
    QCOMPARE(pelmark::GetI32(bytes.data() + 4), 0);
    QCOMPARE(pelmark::GetI32(bytes.data() + 8), 7);
    for (size_t i = 0; i < devices.size(); ++i)
      QVERIFY(std::equal(bytes.begin() + 12 + 8 * i, bytes.begin() + 20 + 8 * i, devices[i].TankNoField()));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()) + 12, 8), QByteArray("A01\0\0\0\0\0", 8));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()) + 28, 8), QByteArray("BJ-00001"));
  }

  void requestWithoutDevicesIsTwelveBytes() {
    QCOMPARE(dispensing::QueryBytes(QDate(2025, 1, 1), 1, {}).size(), size_t(12));
  }
};

QTEST_APPLESS_MAIN(DispensingQueryTest)
#include "dispensing_query_test.moc"

