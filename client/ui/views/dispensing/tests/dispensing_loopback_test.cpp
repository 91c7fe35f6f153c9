// The dispensing view against the real link library and the real data
// server with its demo world on loopback: a seven-day query, the table and
// its export.
#include <QDateEdit>
#include <QPushButton>
#include <QtTest>

#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "raw_link_client.h"
#include "ui/views/dispensing/dispensing_query.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/tests/demo_login.h"

using namespace quarnel::ui;

using views_testing::DemoLogin;
using views_testing::MiddlePane;

namespace {

// The totals as the server itself answers the same request, tank by tank.
std::vector<std::vector<int32_t>> ServerTotals(int port, const std::vector<uint8_t>& request) {
  sandrel::testing::RawLinkClient client("demo", "demo1234", port);
  const auto reply = client.Exchange(pelmark::CMD_DISPENSING_SUMMARY, request, 3000);
  if (!reply || reply->result != 0) return {};
  const std::vector<uint8_t> data = reply->Data();
  const size_t n = pelmark::GetU32(data.data());
  const size_t m = pelmark::GetU32(data.data() + 4);
  std::vector<std::vector<int32_t>> totals(n, std::vector<int32_t>(m));
  for (size_t j = 0; j < m; ++j)
    for (size_t i = 0; i < n; ++i) totals[i][j] = pelmark::GetI32(data.data() + 8 + 8 * n + 4 * (j * n + i));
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
    quarnel::DataCenter& dc = *demo.dataCenter;
    const std::vector<quarnel::GprsBaseInfo> devices = dc.Devices();

    QStringList messages;
    const QString exportPath = demo.dir.filePath(QStringLiteral("打料历史.csv"));
    DispensingView view(
        dc, nullptr, [&](QWidget*, const QString& text) { messages << text; }, [&](QWidget*) { return exportPath; });
    MiddlePane pane(dc, view);

    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-6);
    view.FirstDayPicker()->setDate(first);
    view.LastDayPicker()->setDate(today);
    view.Button(DispensingView::kQueryButton)->click();
    QTRY_VERIFY_WITH_TIMEOUT(view.Copy().rows > 0, 15000);
    QVERIFY(messages.isEmpty());

    // One row per tank, in device-list order, seven day columns.
    const DispensingTableModel& model = view.Model();
    QCOMPARE(view.Copy().rows, int(devices.size()));
    QCOMPARE(model.rowCount(), int(devices.size()));
    QCOMPARE(model.columnCount(), 2 + 7);
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), first.toString(QStringLiteral("MM.dd")));
    QCOMPARE(model.headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), today.toString(QStringLiteral("MM.dd")));
    const auto totals = ServerTotals(demo.server->DataPort(), dispensing::QueryBytes(first, 7, devices));
    QCOMPARE(totals.size(), devices.size());
    for (int r = 0; r < model.rowCount(); ++r) {
      const QString tank = QString::fromStdString(pelmark::ReadGbkFieldLossy(
          devices[static_cast<size_t>(r)].TankNoField(), quarnel::GprsBaseInfo::kTankNoWidth));
      QCOMPARE(model.index(r, 0).data().toString(), QString::number(r + 1));
      QCOMPARE(model.index(r, 1).data().toString(), tank);
      for (int d = 0; d < 7; ++d) {
        const int32_t total = totals[static_cast<size_t>(r)][static_cast<size_t>(d)];
        // The demo's days: none while a site pauses, up to about 25 t, more when a
        // stuck reading catches up; never more than two 50 t tanks.
        QVERIFY2(total >= 0 && total <= 100000, qPrintable(QString::number(total)));
        QCOMPARE(model.index(r, 2 + d).data().toString(), QString::number(total));
      }
    }

    // The export: GBK text, CR LF lines, the header and one line per tank.
    view.Button(DispensingView::kExportButton)->click();
    QVERIFY(messages.isEmpty());
    QFile file(exportPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::optional<std::string> text = pelmark::GbkToUtf8(bytes.toStdString());
    QVERIFY(text.has_value());
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    const QStringList lines = QString::fromStdString(*text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + int(devices.size()));
    QCOMPARE(lines[0].section(QLatin1Char(','), 0, 2),
             QStringLiteral("序号,罐号,") + first.toString(QStringLiteral("MM.dd")));
    for (int r = 0; r < model.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < model.columnCount(); ++c) cells << model.index(r, c).data().toString();
      QCOMPARE(lines[r + 1], cells.join(QLatin1Char(',')));
    }
  }
};

QTEST_MAIN(DispensingLoopbackTest)
#include "dispensing_loopback_test.moc"

