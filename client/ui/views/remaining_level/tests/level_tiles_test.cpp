// What a level tile shows of a device, where its caption and bar stand in
// its cell, and the filter lists.
#include <QtTest>

#include "ui/views/remaining_level/level_tile_geometry.h"
#include "ui/views/remaining_level/level_tiles.h"

using namespace quarnel::ui;

namespace {

// Defaults to 5000 of 10000 with alarm weight 1000, that is 50 percent and not low.
quarnel::DeviceRow Device(const QString& tank, int32_t remaining = 5000, uint32_t capacity = 10000,
                          int32_t alarmWeight = 1000) {
  quarnel::DeviceRow row;
  row.tankNo = tank.toStdString();
  row.siteName = "一号工地";
  row.companyName = "甲公司";
  row.remaining = remaining;
  row.capacity = capacity;
  row.alarmWeight = alarmWeight;
  return row;
}

}  // namespace

class LevelTilesTest : public QObject {
  Q_OBJECT
 private slots:
  void barShowsTheRemainingWeightInPercent_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<uint>("capacity");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("caption");
    // The percent is remaining * 100 / capacity, capped at 100. For example 2500 of 10000 gives
    // 25, and 15000 of 10000 gives 100.
    QTest::newRow("2,500 of 10,000") << 2500 << 10000u << 25 << false << QStringLiteral("T");
    QTest::newRow("full") << 10000 << 10000u << 100 << false << QStringLiteral("T");
    // 2999 of 10000 is 29.99 percent, cut to 29 rather than rounded to 30.
    QTest::newRow("truncated") << 2999 << 10000u << 29 << false << QStringLiteral("T");
    QTest::newRow("over the capacity shows full") << 15000 << 10000u << 100 << false << QStringLiteral("T");
    // A capacity of 0 is taken as 1: 0 of 1 gives 0, and 1 of 1 gives 100.
    QTest::newRow("capacity 0 and weight 0") << 0 << 0u << 0 << false << QStringLiteral("T");
    QTest::newRow("capacity 0 counts as 1") << 1 << 0u << 100 << false << QStringLiteral("T");
    // 10,000,000 of 4,000,000,000 is 0.25 percent, which truncates to 0 and still counts as a
    // valid reading.
    QTest::newRow("largest plausible reading") << 10000000 << 4000000000u << 0 << false << QStringLiteral("T");
    // A negative remaining weight is the invalid case: bar 0, and "读数异常" in both the caption and
    // the tooltip.
    QTest::newRow("implausible reading: empty, said so") << -1 << 10000u << 0 << true
                                                          << QStringLiteral("T 读数异常");
  }
  // Each row checks the four functions on one device, so they must agree on what counts as
  // invalid.
  void barShowsTheRemainingWeightInPercent() {
    QFETCH(int, remaining);
    QFETCH(uint, capacity);
    QFETCH(int, percent);
    QFETCH(bool, invalid);
    QFETCH(QString, caption);
    const quarnel::DeviceRow device = Device(QStringLiteral("T"), remaining, capacity);
    QCOMPARE(LevelBarPercent(device), percent);
    QCOMPARE(HasInvalidReading(device), invalid);
    QCOMPARE(LevelCaption(device), caption);
    QCOMPARE(LevelToolTip(device).contains(QStringLiteral("读数异常")), invalid);
  }

  void toolTipTellsWeightsAndSite() {
    QCOMPARE(LevelToolTip(Device(QStringLiteral("A"), 2500, 10000)),
             QStringLiteral("余量：2500 kg\n容量：10000 kg\n工地：一号工地"));
  }

  // Without a forecast the tooltip ends with a dash and the missing reason in parentheses.
  void toolTipTellsTheForecastOrWhyThereIsNone() {
    quarnel::DeviceRow device = Device(QStringLiteral("A"), 2500, 10000);
    device.forecast.missingReason = "用量记录不足3天（已有2天）";
    QCOMPARE(LevelToolTip(device), QStringLiteral("余量：2500 kg\n容量：10000 kg\n工地：一号工地\n"
                                                  "预计用完：—（用量记录不足3天（已有2天））"));
    // The times are set relative to the current clock, so only the fixed parts of the text are
    // compared. A daily use of 5000 kg reads as 5.0 t.
    device.forecast = {};
    device.forecast.available = true;
    device.forecast.dailyUseKg = 5000;
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    device.forecast.alarm = {now + 3600, now + 1800, now + 7200};
    device.forecast.empty = {now + 7200, now + 3600, std::nullopt};
    const QString tip = LevelToolTip(device);
    QVERIFY2(tip.contains(QStringLiteral("\n日均用量：5.0 t\n预计报警：")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral(" 之后）")), qPrintable(tip));
  }

  void barTurnsLowAtTheAlarmWeight_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("low");
    // The boundary sits at the alarm weight of 1000: 1001 is not low, and 1000 already is.
    QTest::newRow("above") << 1001 << false;
    QTest::newRow("at") << 1000 << true;
    QTest::newRow("below") << 10 << true;
    // An invalid reading is never shown as low, though -1 lies below the alarm weight.
    QTest::newRow("implausible reading is not low") << -1 << false;
  }
  void barTurnsLowAtTheAlarmWeight() {
    QFETCH(int, remaining);
    QFETCH(bool, low);
    QCOMPARE(LevelLow(Device(QStringLiteral("T"), remaining)), low);
  }

  void filtersPassAllOrExactNamesOnly_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passes");
    QTest::newRow("all") << AllEntry() << QStringLiteral("甲公司") << true;
    // "所有" passes even a device whose name is empty.
    QTest::newRow("all passes an empty name") << AllEntry() << QString() << true;
    QTest::newRow("equal") << QStringLiteral("甲公司") << QStringLiteral("甲公司") << true;
    QTest::newRow("other") << QStringLiteral("丙公司") << QStringLiteral("甲公司") << false;
    QTest::newRow("part of the name") << QStringLiteral("甲公") << QStringLiteral("甲公司") << false;
  }
  void filtersPassAllOrExactNamesOnly() {
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(bool, passes);
    QCOMPARE(PassesFilter(filter, name), passes);
  }

  void filterListsAreSortedUniqueAfterAll_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("entries");
    // The list is deduplicated and sorted by UTF-16 code units, so Latin comes before CJK, and 乙
    // before 甲. "所有" always stays first.
    QTest::newRow("each once, sorted") << QStringList{"乙", "甲", "乙", "Beta", "Alpha", "甲"}
                                       << QStringList{"所有", "Alpha", "Beta", "乙", "甲"};
    // Uppercase "B" (0x42) sorts before lowercase "a" (0x61); the sort ignores locale and case.
    QTest::newRow("by code units: capitals first") << QStringList{"b", "B", "a"}
                                                   << QStringList{"所有", "B", "a", "b"};
    // Empty names never become entries. With no names at all, only "所有" is left.
    QTest::newRow("empty names left out") << QStringList{"", "X", ""} << QStringList{"所有", "X"};
    QTest::newRow("no devices") << QStringList{} << QStringList{"所有"};
  }
  void filterListsAreSortedUniqueAfterAll() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, entries);
    QCOMPARE(FilterEntries(names), entries);
  }

  // The delegate's arithmetic: a cell of 305 x 30, the caption in its first
  // 100 pixels, the bar of 150 x 20 against it.
  void captionAndBarStandSideBySideInTheCell_data() {
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QRect>("bar");
    QTest::newRow("first") << QRect(0, 0, 305, 30) << QRect(0, 0, 100, 20) << QRect(100, 0, 150, 20);
    // The fourth tile of the second row starts at x 915 = 3 × 305 and y 30 = 1 × 30.
    QTest::newRow("second row, fourth") << QRect(915, 30, 305, 30) << QRect(915, 30, 100, 20)
                                        << QRect(1015, 30, 150, 20);
  }
  void captionAndBarStandSideBySideInTheCell() {
    QFETCH(QRect, cell);
    QFETCH(QRect, caption);
    QFETCH(QRect, bar);
    QCOMPARE(LevelCellSize(), QSize(305, 30));
    QCOMPARE(LevelCaptionRect(cell), caption);
    QCOMPARE(LevelBarRect(cell), bar);
    // The caption ends at x 99 and the bar begins at x 100, with no gap. The bar's right edge, 249
    // for the first cell, stays inside the cell's 304.
    QCOMPARE(LevelCaptionRect(cell).right() + 1, LevelBarRect(cell).left());
    QVERIFY(LevelBarRect(cell).right() < cell.right());
  }

  void lowBarsTakeTheLowColourOthersTheHighlight() {
    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    // Low bars use a fixed red, whatever the palette. The others take the palette's Highlight
    // colour.
    QCOMPARE(LevelBarColour(true, palette), QColor(200, 40, 40));
    QCOMPARE(LevelBarColour(false, palette), QColor(10, 20, 30));
  }
};

// Creates the application and runs each private slot as a test.
QTEST_MAIN(LevelTilesTest)
#include "level_tiles_test.moc"
