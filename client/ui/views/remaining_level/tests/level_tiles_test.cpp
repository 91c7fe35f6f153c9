// Where the level tiles stand, what their bars show, and the filter lists.
#include <QtTest>

#include "ui/views/remaining_level/level_tiles.h"

using namespace quarnel::ui;

namespace {

LevelDevice Device(const QString& tank, int32_t remaining = 5000, uint32_t capacity = 10000,
                   const QString& company = QStringLiteral("甲公司"), const QString& site = QStringLiteral("一号工地"),
                   int32_t alarmWeight = 1000) {
  return {tank, site, company, remaining, alarmWeight, capacity};
}

std::vector<LevelDevice> Nine() {
  std::vector<LevelDevice> devices;
  for (int i = 1; i <= 9; ++i) devices.push_back(Device(QStringLiteral("T%1").arg(i)));
  return devices;
}

}  // namespace

class LevelTilesTest : public QObject {
  Q_OBJECT
 private slots:
  void nineDevicesMakeTwoFullRowsAndOneTile() {
    const std::vector<LevelTile> tiles = LayOutLevelTiles(Nine(), AllEntry(), AllEntry());
    QCOMPARE(tiles.size(), size_t(9));
    const QList<QPoint> barCorners = {{110, 45}, {415, 45}, {720, 45}, {1025, 45}, {110, 75},
                                      {415, 75}, {720, 75}, {1025, 75}, {110, 105}};
    for (size_t i = 0; i < tiles.size(); ++i) {
      QCOMPARE(tiles[i].barRect, QRect(barCorners[int(i)], QSize(150, 20)));
      QCOMPARE(tiles[i].captionRect, QRect(barCorners[int(i)] - QPoint(100, 0), QSize(100, 20)));
      QCOMPARE(tiles[i].caption, QStringLiteral("T%1").arg(i + 1));
    }
    QCOMPARE(tiles[8].row, 2);
    QCOMPARE(tiles[8].position, 0);
  }

  void barShowsTheRemainingWeightInPercent_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<uint>("capacity");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("caption");
    QTest::newRow("2,500 of 10,000") << 2500 << 10000u << 25 << false << QStringLiteral("T");
    QTest::newRow("full") << 10000 << 10000u << 100 << false << QStringLiteral("T");
    QTest::newRow("truncated") << 2999 << 10000u << 29 << false << QStringLiteral("T");
    QTest::newRow("over the capacity shows full") << 15000 << 10000u << 100 << false << QStringLiteral("T");
    QTest::newRow("capacity 0 and weight 0") << 0 << 0u << 0 << false << QStringLiteral("T");
    QTest::newRow("capacity 0 counts as 1") << 1 << 0u << 100 << false << QStringLiteral("T");
    QTest::newRow("largest plausible reading") << 10000000 << 4000000000u << 0 << false << QStringLiteral("T");
    QTest::newRow("implausible reading: empty, said so") << -1 << 10000u << 0 << true
                                                          << QStringLiteral("T 读数异常");
  }
  void barShowsTheRemainingWeightInPercent() {
    QFETCH(int, remaining);
    QFETCH(uint, capacity);
    QFETCH(int, percent);
    QFETCH(bool, invalid);
    QFETCH(QString, caption);
    const auto tiles = LayOutLevelTiles({Device(QStringLiteral("T"), remaining, capacity)}, AllEntry(), AllEntry());
    QCOMPARE(tiles.size(), size_t(1));
    QCOMPARE(tiles[0].percent, percent);
    QCOMPARE(tiles[0].invalidReading, invalid);
    QCOMPARE(tiles[0].caption, caption);
    QCOMPARE(tiles[0].toolTip.contains(QStringLiteral("读数异常")), invalid);
  }

  void barTurnsLowAtTheAlarmWeight_data() {
    QTest::addColumn<int>("remaining");
    QTest::addColumn<bool>("low");
    QTest::newRow("above") << 1001 << false;
    QTest::newRow("at") << 1000 << true;
    QTest::newRow("below") << 10 << true;
    QTest::newRow("implausible reading is not low") << -1 << false;
  }
  void barTurnsLowAtTheAlarmWeight() {
    QFETCH(int, remaining);
    QFETCH(bool, low);
    const auto tiles = LayOutLevelTiles({Device(QStringLiteral("T"), remaining)}, AllEntry(), AllEntry());
    QCOMPARE(tiles[0].low, low);
  }

  void filtersLeaveOutDevicesWithoutTakingTheirPlace_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("all") << AllEntry() << AllEntry() << QStringList{"A1", "B1", "A2", "B2", "A3"};
    QTest::newRow("company") << QStringLiteral("甲公司") << AllEntry() << QStringList{"A1", "A2", "A3"};
    QTest::newRow("company and site") << QStringLiteral("甲公司") << QStringLiteral("二号工地")
                                      << QStringList{"A2"};
    QTest::newRow("site only") << AllEntry() << QStringLiteral("一号工地") << QStringList{"A1", "B1", "A3"};
    QTest::newRow("matching nothing") << QStringLiteral("丙公司") << AllEntry() << QStringList{};
    QTest::newRow("exact names only") << QStringLiteral("甲公") << AllEntry() << QStringList{};
  }
  void filtersLeaveOutDevicesWithoutTakingTheirPlace() {
    QFETCH(QString, company);
    QFETCH(QString, site);
    QFETCH(QStringList, captions);
    const QString a = QStringLiteral("甲公司"), b = QStringLiteral("乙公司");
    const QString one = QStringLiteral("一号工地"), two = QStringLiteral("二号工地");
    const std::vector<LevelDevice> devices = {Device("A1", 1, 1, a, one), Device("B1", 1, 1, b, one),
                                              Device("A2", 1, 1, a, two), Device("B2", 1, 1, b, two),
                                              Device("A3", 1, 1, a, one)};
    const auto tiles = LayOutLevelTiles(devices, company, site);
    QStringList shown;
    for (size_t i = 0; i < tiles.size(); ++i) {
      shown << tiles[i].caption;
      QCOMPARE(tiles[i].barRect.topLeft(), QPoint(110 + 305 * int(i % 4), 45 + 30 * int(i / 4)));
    }
    QCOMPARE(shown, captions);
  }

  void moreThanFiveHundredDevicesAllGetATile() {
    std::vector<LevelDevice> devices;
    for (int i = 0; i < 629; ++i) devices.push_back(Device(QStringLiteral("T%1").arg(i)));
    const auto tiles = LayOutLevelTiles(devices, AllEntry(), AllEntry());
    QCOMPARE(tiles.size(), size_t(629));
    QCOMPARE(tiles.back().barRect.topLeft(), QPoint(110, 45 + 30 * 157));
  }

  void filterListsAreSortedUniqueAfterAll_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("each once, sorted") << QStringList{"乙", "甲", "乙", "Beta", "Alpha", "甲"}
                                       << QStringList{"所有", "Alpha", "Beta", "乙", "甲"};
    QTest::newRow("by code units: capitals first") << QStringList{"b", "B", "a"}
                                                   << QStringList{"所有", "B", "a", "b"};
    QTest::newRow("empty names left out") << QStringList{"", "X", ""} << QStringList{"所有", "X"};
    QTest::newRow("no devices") << QStringList{} << QStringList{"所有"};
  }
  void filterListsAreSortedUniqueAfterAll() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, entries);
    QCOMPARE(FilterEntries(names), entries);
  }
};

QTEST_MAIN(LevelTilesTest)
#include "level_tiles_test.moc"

