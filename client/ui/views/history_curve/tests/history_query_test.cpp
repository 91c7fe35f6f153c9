// The pickers of the history view as the core is asked for them: a date or
// time the pickers cannot give goes out as "unknown".
#include "ui/views/history_curve/history_query.h"

#include <QtTest>

using namespace quarnel::ui;

using quarnel::CalendarTime;

Q_DECLARE_METATYPE(CalendarTime)

namespace {
constexpr int kUnknown = CalendarTime::kUnknownTimePart;
}  // namespace

class HistoryQueryTest : public QObject {
  Q_OBJECT
 private slots:
  void calendarTimeOfThePickers_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<CalendarTime>("expected");
    QTest::newRow("both known") << QDate(2025, 3, 1) << QTime(8, 5, 9) << CalendarTime{2025, 3, 1, 8, 5, 9};
    QTest::newRow("midnight") << QDate(2024, 2, 29) << QTime(0, 0, 0) << CalendarTime{2024, 2, 29, 0, 0, 0};
    QTest::newRow("no date") << QDate() << QTime(23, 59, 59) << CalendarTime{0, 0, 0, 23, 59, 59};
    QTest::newRow("no time") << QDate(2025, 3, 1) << QTime()
                             << CalendarTime{2025, 3, 1, kUnknown, kUnknown, kUnknown};
    QTest::newRow("neither") << QDate() << QTime() << CalendarTime{0, 0, 0, kUnknown, kUnknown, kUnknown};
    QTest::newRow("a year before 1") << QDate(-5, 1, 1) << QTime(1, 2, 3) << CalendarTime{0, 0, 0, 1, 2, 3};
    QTest::newRow("a year past 16 bits") << QDate(70000, 1, 1) << QTime(1, 2, 3) << CalendarTime{0, 0, 0, 1, 2, 3};
  }
  void calendarTimeOfThePickers() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(CalendarTime, expected);
    QCOMPARE(history_curve::CalendarTimeOf(date, time), expected);
  }

  void queryCarriesTheTankAndBothEnds() {
    const quarnel::WeightHistoryQuery query = history_curve::QueryOf(QStringLiteral("罐12"), QDate(2025, 3, 2),
                                                                     QTime(23, 59, 59), QDate(2025, 3, 1), QTime());
    QCOMPARE(QString::fromStdString(query.tankNo), QStringLiteral("罐12"));
    QCOMPARE(query.from, (CalendarTime{2025, 3, 2, 23, 59, 59}));
    QCOMPARE(query.to, (CalendarTime{2025, 3, 1, kUnknown, kUnknown, kUnknown}));
  }
};

QTEST_APPLESS_MAIN(HistoryQueryTest)
#include "history_query_test.moc"
