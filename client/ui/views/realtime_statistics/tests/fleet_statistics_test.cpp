// How the fleet is counted for the statistics charts and how counts become
// whole-degree sweeps.
#include <QtTest>
#include <numeric>

#include "ui/views/realtime_statistics/fleet_statistics.h"

using namespace quarnel::ui;

namespace {

// Only the fields the fleet counts read are set; every other DeviceRow field keeps its default.
quarnel::DeviceRow Tank(int32_t remaining, uint32_t capacity, int32_t alarmWeight = 0, bool online = true,
                        const QString& company = {}, const QString& site = {}, const QString& mortar = {}) {
  quarnel::DeviceRow row;
  row.online = online;
  row.remaining = remaining;
  row.alarmWeight = alarmWeight;
  row.capacity = capacity;
  row.companyName = company.toStdString();
  row.siteName = site.toStdString();
  row.mortarType = mortar.toStdString();
  return row;
}

// Renders slices as "label=count" in slice order, so one comparison checks both the counts and
// their order.
QString Describe(const FleetChart& chart) {
  QStringList parts;
  for (const ChartSlice& s : chart.slices) parts << QStringLiteral("%1=%2").arg(s.label).arg(s.count);
  return parts.join(QLatin1Char(' '));
}

}  // namespace

class FleetStatisticsTest : public QObject {
  Q_OBJECT
 private slots:
  // Worked: 32 of 36 is 32 * 360 / 36 = 320 and 4 gives 40. For sevenths, 360 / 7 is 51 rest 3, so
  // three equal slices get one extra degree each. For 1, 2, 4 the exact sweeps 51.43, 102.86 and
  // 205.71 floor to a sum of 358; the two spare degrees go to the largest remainders, 0.86 and
  // 0.71.
  void sweepsAddUpToAFullTurn_data() {
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("sweeps");
    QTest::newRow("one group") << QList<int>{5} << QList<int>{360};
    QTest::newRow("thirds") << QList<int>{1, 1, 1} << QList<int>{120, 120, 120};
    QTest::newRow("32 of 36 online") << QList<int>{32, 4} << QList<int>{320, 40};
    QTest::newRow("sevenths: spare degrees to the first") << QList<int>{1, 1, 1, 1, 1, 1, 1}
                                                          << QList<int>{52, 52, 52, 51, 51, 51, 51};
    QTest::newRow("largest remainder wins") << QList<int>{1, 2, 4} << QList<int>{51, 103, 206};
    // 628 of 629 is 359.43 degrees and 1 is 0.57; the floors give 359 and 0, and the spare degree
    // goes to the larger remainder, so a lone tank still shows.
    QTest::newRow("a single tank among 629") << QList<int>{628, 1} << QList<int>{359, 1};
    // Counts that are all zero give zero sweeps, not a full turn.
    QTest::newRow("nothing counted") << QList<int>{0, 0} << QList<int>{0, 0};
    QTest::newRow("no slices") << QList<int>{} << QList<int>{};
  }
  void sweepsAddUpToAFullTurn() {
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, sweeps);
    const std::vector<int> result = SweepsOf(std::vector<int>(counts.begin(), counts.end()));
    QCOMPARE(QList<int>(result.begin(), result.end()), sweeps);
  }

  void statesAreCountedOncePerTank_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("slices");
    QTest::newRow("online") << int(FleetTopic::Online) << QStringLiteral("在线=4 离线=2");
    QTest::newRow("material: at the alarm weight is low; -1 is invalid")
        << int(FleetTopic::Material) << QStringLiteral("正常=3 缺料=2 读数异常=1");
    QTest::newRow("level bands: lower bound inclusive, overfull in the top band")
        << int(FleetTopic::LevelBand) << QStringLiteral("0-25%=2 25-50%=1 75-100%=2 读数异常=1");
  }
  void statesAreCountedOncePerTank() {
    QFETCH(int, topic);
    QFETCH(QString, slices);
    // Traced: offline are the third and fifth tanks (4 and 2). Material: 2400 over 500 and the two
    // full tanks are normal, 2500 at 2500 and 0 at 0 are low, -1 is invalid (3/2/1). Levels: 24 %
    // and capacity 0 fall in 0-25 %, 25 % in 25-50 %, 100 % and 150 % in 75-100 %. The expected
    // text has no 50-75 % entry, since no tank falls there.
    const std::vector<quarnel::DeviceRow> tanks = {
        Tank(2400, 10000, 500, true),    // 24 %
        Tank(2500, 10000, 2500, true),   // 25 %, at the alarm weight
        Tank(0, 0, 0, false),            // capacity 0 and weight 0: 0 %, low
        Tank(10000, 10000, 500, true),   // full
        Tank(15000, 10000, 500, false),  // over the capacity
        Tank(-1, 10000, 500, true),      // implausible reading
    };
    const FleetChart chart = CountFleet(FleetTopic(topic), tanks);
    QCOMPARE(Describe(chart), slices);
    QVERIFY(!chart.title.isEmpty());
  }

  void groupsShowTheLargestAndPutTheRestTogether_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("slices");
    QTest::newRow("six groups all shown")
        << QStringList{"A", "B", "B", "C", "D", "E", "F"} << QStringLiteral("B=2 A=1 C=1 D=1 E=1 F=1");
    // G, F and C to E each appear once beside A three times and B twice. Only five groups keep a
    // slice, and G and F together make "其他=2".
    QTest::newRow("seven groups: five and the rest")
        << QStringList{"G", "A", "A", "A", "B", "B", "C", "D", "E", "F"}
        << QStringLiteral("A=3 B=2 C=1 D=1 E=1 其他=2");
    // Tanks with an empty name are counted under "未填写".
    QTest::newRow("no name") << QStringList{"", "X", ""} << QStringLiteral("未填写=2 X=1");
  }
  void groupsShowTheLargestAndPutTheRestTogether() {
    QFETCH(QStringList, names);
    QFETCH(QString, slices);
    // Each name is written into the field of the topic under test, so company, mortar type and
    // site must all group alike.
    for (FleetTopic topic : {FleetTopic::Company, FleetTopic::MortarType, FleetTopic::Site}) {
      std::vector<quarnel::DeviceRow> tanks;
      for (const QString& name : names) {
        quarnel::DeviceRow t = Tank(100, 1000);
        (topic == FleetTopic::Company ? t.companyName : topic == FleetTopic::Site ? t.siteName : t.mortarType) =
            name.toStdString();
        tanks.push_back(t);
      }
      QCOMPARE(Describe(CountFleet(topic, tanks)), slices);
    }
  }

  void everyChartAddsUpToTheFleet() {
    std::vector<quarnel::DeviceRow> tanks;
    for (int i = 0; i < 629; ++i)
      tanks.push_back(Tank(i == 7 ? -1 : i * 97, 20000 + uint32_t(i % 5) * 5000, 4000, i % 9 != 0,
                           QStringLiteral("公司%1").arg(i % 11), QStringLiteral("工地%1").arg(i % 23),
                           QStringLiteral("M%1").arg(i % 4)));
    for (int topic = 0; topic < kFleetTopics; ++topic) {
      const FleetChart chart = CountFleet(FleetTopic(topic), tanks);
      std::vector<int> counts;
      for (const ChartSlice& s : chart.slices) counts.push_back(s.count);
      QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 629);
      const std::vector<int> sweeps = SweepsOf(counts);
      QCOMPARE(std::accumulate(sweeps.begin(), sweeps.end(), 0), 360);
      // Never more legend entries than the chart has room for.
      QVERIFY(chart.slices.size() <= size_t(kLargestGroups) + 1);
    }
  }
};

QTEST_MAIN(FleetStatisticsTest)
#include "fleet_statistics_test.moc"

