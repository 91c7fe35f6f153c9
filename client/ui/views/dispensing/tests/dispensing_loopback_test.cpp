// The dispensing view against the real link library and the real data
// server with its demo world on loopback: a seven-day query, the table and
// its export.
#include <QDateEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QtTest>

#include "core/datacenter/dispensing_summary.h"
#include "ui/views/dispensing/dispensing_query.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/tests/demo_login.h"

using namespace quarnel::ui;

using views_testing::DemoLogin;

namespace {

// The totals as the server answers the same range to a query of the core's
// own, tank by tank; empty when no answer came.
std::vector<std::vector<int32_t>> ServerTotals(Core& core, QDate first, int days) {
  QObject receiver;
  bool ended = false;
  std::shared_ptr<const quarnel::DispensingTable> table;
  Request* request = core.QueryDispensing(dispensing::RequestRange(first, days));
  QObject::connect(request, &Request::ended, &receiver, [&](const quarnel::RequestEnd& end) {
    ended = true;
    table = end.dispensing;
  });
  if (!QTest::qWaitFor([&] { return ended; }, 15000) || !table) return {};
  std::vector<std::vector<int32_t>> totals(static_cast<size_t>(table->tanks));
  for (int32_t i = 0; i < table->tanks; ++i)
    totals[static_cast<size_t>(i)].assign(table->amounts[static_cast<size_t>(i)].begin(),
                                          table->amounts[static_cast<size_t>(i)].begin() + table->days);
  return totals;
}

}  // namespace

class DispensingLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void sevenDaysOfTheDemoAccount() {
    DemoLogin demo;
    QVERIFY(demo.Start());
    QVERIFY(demo.WaitForDevices());
    Core& core = *demo.core;
    const quarnel::DeviceSnapshotPtr devices = core.Devices();

    QStringList messages;
    const QString exportPath = demo.dir.filePath(QStringLiteral("打料历史.csv"));
    DispensingView view(
        core, nullptr, [&](QWidget*, const QString& text) { messages << text; }, [&](QWidget*) { return exportPath; });

    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-6);
    view.FirstDayPicker()->setDate(first);
    view.LastDayPicker()->setDate(today);
    view.QueryButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(view.Copy().rows > 0, 15000);
    QVERIFY(messages.isEmpty());

    // One row per tank, in device-list order, seven day columns; then the
    // 合计 row and column.
    const DispensingTableModel& model = view.Model();
    const int tanks = int(devices->rows.size());
    QCOMPARE(view.Copy().rows, tanks);
    QCOMPARE(model.rowCount(), tanks + 1);
    QCOMPARE(model.columnCount(), 2 + 7 + 1);
    QCOMPARE(model.index(tanks, 1).data().toString(), QStringLiteral("合计"));
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), first.toString(QStringLiteral("MM.dd")));
    QCOMPARE(model.headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), today.toString(QStringLiteral("MM.dd")));
    const auto totals = ServerTotals(core, first, 7);
    QCOMPARE(totals.size(), devices->rows.size());
    int64_t all = 0;
    for (int r = 0; r < tanks; ++r) {
      const QString tank = QString::fromStdString(devices->rows[static_cast<size_t>(r)].tankNo);
      QCOMPARE(model.index(r, 0).data().toString(), QString::number(r + 1));
      QCOMPARE(model.index(r, 1).data().toString(), tank);
      for (int d = 0; d < 7; ++d) {
        const int32_t total = totals[static_cast<size_t>(r)][static_cast<size_t>(d)];
        // The demo's days: none while a site pauses, up to about 25 t, more when a
        // stuck reading catches up; never more than two 50 t tanks.
        QVERIFY2(total >= 0 && total <= 100000, qPrintable(QString::number(total)));
        QCOMPARE(model.index(r, 2 + d).data().toString(), QString::number(total));
        all += total;
      }
    }
    QCOMPARE(model.index(tanks, 2 + 7).data().toString(), QString::number(all));

    // The export: GBK text, CR LF lines, the header and one line per tank.
    view.ExportButton()->click();
    QVERIFY(messages.isEmpty());
    QFile file(exportPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QStringDecoder gbk("GBK");
    QVERIFY(gbk.isValid());
    const QString text = gbk.decode(bytes);
    QVERIFY(!gbk.hasError());
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + int(devices->rows.size()));
    QCOMPARE(lines[0].section(QLatin1Char(','), 0, 2),
             QStringLiteral("序号,罐号,") + first.toString(QStringLiteral("MM.dd")));
    // The file holds the answer only: no 合计 row or column.
    for (int r = 0; r < tanks; ++r) {
      QStringList cells;
      for (int c = 0; c < 2 + 7; ++c) cells << model.index(r, c).data().toString();
      QCOMPARE(lines[r + 1], cells.join(QLatin1Char(',')));
    }
  }
};

QTEST_MAIN(DispensingLoopbackTest)
#include "dispensing_loopback_test.moc"
