// What "查询" decides before asking: the day count, the refusals, the range;
// and the day labels of the table's columns.
#include "ui/views/dispensing/dispensing_query.h"

#include <QtTest>

#include "ui/views/dispensing/dispensing_copy.h"

using namespace quarnel::ui;

class DispensingQueryTest : public QObject {
  Q_OBJECT
 private slots:
  // The day count is inclusive, last minus first plus one, and any range outside 1 to 45 days gets
  // a refusal text.
  void dayCountAndRefusal_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("refusal");
    const QString tooLong = QStringLiteral("最多查询45天的打料数据！");
    const QString backwards = QStringLiteral("结束日期不能早于开始日期！");
    QTest::newRow("same day") << QDate(2025, 6, 3) << QDate(2025, 6, 3) << 1 << QString();
    // 31 days of January plus 14 of February gives 45, the largest count accepted.
    QTest::newRow("1 Jan to 14 Feb") << QDate(2025, 1, 1) << QDate(2025, 2, 14) << 45 << QString();
    // One more day gives 46, which is refused as too long.
    QTest::newRow("1 Jan to 15 Feb") << QDate(2025, 1, 1) << QDate(2025, 2, 15) << 46 << tooLong;
    QTest::newRow("month end") << QDate(2025, 3, 31) << QDate(2025, 4, 1) << 2 << QString();
    // 2024 is a leap year, so 28 February to 1 March spans 29 February and counts 3.
    QTest::newRow("across a leap day") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 3 << QString();
    QTest::newRow("across the year") << QDate(2024, 12, 30) << QDate(2025, 1, 2) << 4 << QString();
    // A count of 0 or below means the last day is before the first, which gets its own refusal.
    QTest::newRow("the day before") << QDate(2025, 6, 3) << QDate(2025, 6, 2) << 0 << backwards;
    // 3 minus 10 plus 1 gives -6.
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
    // The labels carry no year, so 31 December is followed by 01.01.
    QTest::newRow("new year") << QDate(2024, 12, 31) << 2 << QStringList{"12.31", "01.01"};
  }
  void dayLabelsFollowTheCalendar() {
    QFETCH(QDate, start);
    QFETCH(int, days);
    QFETCH(QStringList, labels);
    dispensing::DispensingCopy copy;
    copy.days = days;
    // The two fixed headers come first, followed by one label per day of the copy, counted from
    // the given start.
    QCOMPARE(dispensing::HeaderTexts(copy, start), QStringList({"序号", "罐号"}) + labels);
  }

  // The tank numbers are the core's to add (see the view's test).
  void rangeCarriesTheFirstDayAndTheCount_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");
    QTest::newRow("1 March, 7 days") << QDate(2025, 3, 1) << 7;
    QTest::newRow("31 December, 45 days") << QDate(2024, 12, 31) << 45;
  }
  // The range holds the first day as year, month and day fields, plus the day count, and nothing
  // about the tanks.
  void rangeCarriesTheFirstDayAndTheCount() {
    QFETCH(QDate, first);
    QFETCH(int, days);
    const quarnel::DispensingRequestRange range = dispensing::RequestRange(first, days);
    QCOMPARE(int(range.firstYear), first.year());
    QCOMPARE(int(range.firstMonth), first.month());
    QCOMPARE(int(range.firstDay), first.day());
    QCOMPARE(range.dayCount, days);
  }
};

// Runs without a QApplication, since no widget is made.
QTEST_APPLESS_MAIN(DispensingQueryTest)
#include "dispensing_query_test.moc"

