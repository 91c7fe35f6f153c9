// The refill plan without a window: order, colours, filters and the export's bytes.
#include <QTest>
#include <cstdlib>
#include <ctime>

#include "ui/model/sort_proxy.h"
#include "ui/views/refill_plan/refill_plan_model.h"
#include "ui/views/refill_plan/refill_plan_rows.h"

using quarnel::DeviceRow;
using quarnel::DeviceSnapshot;
using quarnel::forecast::TankForecast;
using namespace quarnel::ui;
using refill_plan::Urgency;

namespace {

constexpr int64_t kNow = 1772380800;  // 2026-03-02 00:00 in Beijing
constexpr int64_t kH = 3600;

enum class Due { kNone, kAtAlarm, kBeyond };

// Each tank holds 9000 of 30000 kg with a 3000 kg alarm weight. Without an alarm offset and with
// Due::kNone it has no forecast, only a missing reason. Otherwise it uses 6000 kg a day, with the
// likely alarm at alarmIn and a one-hour band on either side. A null offset with Due::kBeyond
// leaves a forecast without a likely alarm time.
DeviceRow Tank(const char* tankNo, const char* company, const char* site, std::optional<int64_t> alarmIn, Due due = Due::kNone) {
  DeviceRow row;
  row.tankNo = tankNo;
  row.companyName = company;
  row.siteName = site;
  row.remaining = 9000;
  row.alarmWeight = 3000;
  row.capacity = 30000;
  if (!alarmIn && due == Due::kNone) {
    row.forecast.missingReason = "用量记录不足3天（已有1天）";
    return row;
  }
  TankForecast& f = row.forecast;
  f.available = true;
  f.dailyUseKg = 6000;
  f.atAlarm = due == Due::kAtAlarm;
  if (alarmIn) f.alarm = {kNow + *alarmIn, kNow + *alarmIn - kH, kNow + *alarmIn + kH};
  f.empty = {kNow + 18 * kH, kNow + 17 * kH, kNow + 19 * kH};
  return row;
}

DeviceSnapshot Fleet() {
  DeviceSnapshot s;
  // Covers every case: A1 has no forecast, B1 is at its alarm weight and B3 is beyond the horizon.
  // The rest are due in 10 h (B2), exactly 24 h (C1), 30 h (A2) and 48 h + 1 s (C2).
  s.rows = {Tank("A1", "城建", "朝阳", std::nullopt),
            Tank("A2", "城建", "海淀", 30 * kH),
            Tank("B1", "住总", "朝阳", 0, Due::kAtAlarm),
            Tank("B2", "住总", "丰台", 10 * kH),
            Tank("B3", "住总", "丰台", std::nullopt, Due::kBeyond),
            Tank("C1", "城建", "朝阳", 24 * kH),
            Tank("C2", "城建", "朝阳", 48 * kH + 1)};
  return s;
}

}  // namespace

class RefillPlanRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The time texts are formatted in local time, so the zone is fixed; tzset makes the C library
    // read the changed TZ.
    qputenv("TZ", "Asia/Shanghai");
    tzset();
  }

  void orderAndUrgency_data() {
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("urgencies");  // 2: 24 h, 1: 48 h, 0: none
    // B1 comes first (at alarm), then B2, C1, A2 and C2 by time, then B3 (beyond the horizon) and
    // A1 (no forecast). Urgency 2 for B1, B2 and C1 (24 h counts as within), 1 for A2, and 0 for
    // C2, one second past 48 h.
    QTest::newRow("all") << QString() << QString() << QStringList{"B1", "B2", "C1", "A2", "C2", "B3", "A1"}
                         << QStringLiteral("2221000");
    QTest::newRow("company") << QStringLiteral("城建") << QString() << QStringList{"C1", "A2", "C2", "A1"}
                             << QStringLiteral("2100");
    QTest::newRow("company and site") << QStringLiteral("城建") << QStringLiteral("朝阳") << QStringList{"C1", "C2", "A1"}
                                      << QStringLiteral("200");
    // The filters combine: 住总 has no site 海淀, so the plan is empty.
    QTest::newRow("site of another company") << QStringLiteral("住总") << QStringLiteral("海淀") << QStringList{}
                                             << QString();
  }

  void orderAndUrgency() {
    QFETCH(QString, company);
    QFETCH(QString, site);
    QFETCH(QStringList, order);
    QFETCH(QString, urgencies);
    const DeviceSnapshot fleet = Fleet();
    const auto plan = refill_plan::MakePlan(fleet, {company.toStdString(), site.toStdString()}, kNow);
    QStringList tanks;
    QString urgency;
    for (const auto& row : plan) {
      tanks << QString::fromStdString(row.device->tankNo);
      urgency += QString::number(static_cast<int>(row.urgency));
    }
    QCOMPARE(tanks, order);
    QCOMPARE(urgency, urgencies);
    QCOMPARE(refill_plan::DueWithin24Hours(plan), static_cast<int>(urgencies.count(QLatin1Char('2'))));
  }

  // The colours and the proxy's order agree with the plan's.
  void modelColoursAndSort() {
    auto fleet = std::make_shared<const DeviceSnapshot>(Fleet());
    RefillPlanModel model;
    model.Show(fleet, {}, kNow);
    SortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.setSortRole(kSortRole);
    // Sorting by tank number first means the second sort really has to reorder by sort values to
    // restore the plan's order.
    proxy.sort(RefillPlanModel::kTankNo);  // shuffle, then back to the plan's order
    proxy.sort(RefillPlanModel::kAlarmAt);
    QStringList shown;
    QList<QVariant> colours;
    for (int r = 0; r < proxy.rowCount(); ++r) {
      shown << proxy.index(r, RefillPlanModel::kTankNo).data().toString();
      // Colours are read from the site column since ForegroundRole colours every column of a row;
      // row 3 is A2 (orange) and row 4 is C2 (none).
      colours << proxy.index(r, RefillPlanModel::kSite).data(Qt::ForegroundRole);
    }
    QCOMPARE(shown, (QStringList{"B1", "B2", "C1", "A2", "C2", "B3", "A1"}));
    QCOMPARE(colours[0].value<QColor>(), RefillPlanModel::kDueIn24Hours);
    QCOMPARE(colours[3].value<QColor>(), RefillPlanModel::kDueIn48Hours);
    QVERIFY(!colours[4].isValid());
    const QModelIndex a1 = proxy.index(6, RefillPlanModel::kAlarmAt);
    // Row 6 is A1, without a forecast; row 5 is B3, whose alarm lies beyond the horizon.
    QCOMPARE(a1.data().toString(), QStringLiteral("—"));
    QCOMPARE(proxy.index(6, RefillPlanModel::kDailyUse).data(Qt::ToolTipRole).toString(),
             QStringLiteral("用量记录不足3天（已有1天）"));
    QCOMPARE(proxy.index(5, RefillPlanModel::kAlarmAt).data().toString(), QStringLiteral("60天以上"));
    // Row 1 is B2; its tooltip spans one hour either side of its likely alarm time.
    QCOMPARE(proxy.index(1, RefillPlanModel::kAlarmAt).data(Qt::ToolTipRole).toString(),
             QStringLiteral("03-02 09:00 至 03-02 11:00"));
  }

  void filterLists() {
    const DeviceSnapshot fleet = Fleet();
    QCOMPARE(refill_plan::Companies(fleet).size(), size_t{2});
    // 住总's sites come in byte order; over all companies there are three distinct sites.
    QCOMPARE(refill_plan::Sites(fleet, "住总"), (std::vector<std::string>{"丰台", "朝阳"}));
    QCOMPARE(refill_plan::Sites(fleet, "").size(), size_t{3});
  }

  // GBK, CR LF, quotes only around the field that needs them.
  void exportBytes() {
    DeviceSnapshot s;
    // The quote and the comma in the company name force quoting with doubled quotes. 4500 of 30000
    // kg is 15.0 % and leaves 25500 kg to refill.
    s.rows = {Tank("A2", "北京\"城建\",三公司", "朝阳工地", 0, Due::kAtAlarm)};
    s.rows[0].remaining = 4500;
    s.rows[0].alarmWeight = 5000;
    const auto plan = refill_plan::MakePlan(s, {}, kNow);
    const std::string bytes = quarnel::CsvBytes(refill_plan::ExportRows(plan, kNow));
    const QByteArray expected = QByteArray::fromHex(
        "b9debac52cb9abcbbe2cb9a4b5d82ccaa3d3e0d6d8c1bf286b67292cc8ddc1bf286b67292cc1cfcebb2825292cc8d5bef9d3c3c1bf2c"
        "d4a4bcc6b1a8beafcab1bce42cd4a4bcc6d3c3cdeacab1bce42cb2b9c1cfc1bf286b67290d0a41322c22b1b1bea92222b3c7bda82222"
        "2cc8fdb9abcbbe222cb3afd1f4b9a4b5d82c343530302c33303030302c31352e302c362e3020742cd2d1b1a8beaf2c30332d30322031"
        "383a30302c32353530300d0a");
    // The whole file is compared byte for byte, title row included.
    QCOMPARE(QByteArray::fromStdString(bytes), expected);
  }
};

QTEST_GUILESS_MAIN(RefillPlanRowsTest)
#include "refill_plan_rows_test.moc"
