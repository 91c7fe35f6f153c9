// The alarm list without the program: rows, filter, acknowledgement and
// the CSV export, over a source the test fills.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "core/report/csv_file.h"
#include "ui/alarms/alarm_list_dialog.h"
#include "ui/alarms/alarm_list_rows.h"
#include "ui/alarms/alarm_list_source.h"

using namespace quarnel::ui;

using quarnel::AlarmKind;
using quarnel::AlarmRecord;

namespace {

// 2026-03-07 09:00:00 in China (the tests run with TZ=Asia/Shanghai).
constexpr int64_t kNine = 1'772'845'200;

// Derives a test alarm's fields from its id. raisedAt is id minutes after kNine, and the
// instrument id ends in "0" plus the id, so id 1 ends in "01". A bad-reading alarm gets remaining
// -1, so its remaining cell is empty. An acknowledged alarm is stamped 30 seconds after it was
// raised.
AlarmRecord Alarm(int64_t id, AlarmKind kind, const char* tank, bool acknowledged) {
  AlarmRecord a;
  a.id = id;
  a.kind = kind;
  a.tankNo = tank;
  a.instrumentId = "10 20 30 40 50 60 70 0" + std::to_string(id);
  a.remaining = kind == AlarmKind::kBadReading ? -1 : 480;
  a.alarmWeight = 500;
  a.raisedAt = kNine + 60 * id;
  if (acknowledged) {
    a.acknowledgedAt = a.raisedAt + 30;
    a.acknowledgedBy = "值班员";
  }
  return a;
}

// Stands in for the presenter. Alarms returns a copy of the vector the test fills. Acknowledge
// records the ids of each call and sets acknowledgedAt on the matching alarms, so the next time
// the dialog reads the source it sees the change.
class FakeSource : public AlarmListSource {
 public:
  std::vector<AlarmRecord> alarms;
  QList<QList<qint64>> acknowledgements;
  std::vector<AlarmRecord> Alarms() const override { return alarms; }
  void Acknowledge(const QList<qint64>& ids) override {
    acknowledgements << ids;
    for (AlarmRecord& a : alarms)
      if (ids.contains(a.id)) a.acknowledgedAt = kNine + 3600;
  }
};

// Reads one column's display text row by row through the dialog's model, so the result follows the
// filter and the newest-first order.
QStringList Column(const AlarmListDialog& dialog, int column) {
  QStringList texts;
  for (int row = 0; row < dialog.Model()->rowCount(); ++row)
    texts << dialog.Model()->index(row, column).data().toString();
  return texts;
}

// Clears the selection first, then selects each whole row through its cell in column 0.
void SelectRows(AlarmListDialog& dialog, const QList<int>& rows) {
  dialog.Table()->clearSelection();
  for (int row : rows)
    dialog.Table()->selectionModel()->select(dialog.Model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

}  // namespace

class AlarmListTest : public QObject {
  Q_OBJECT
 private slots:
  // Alarm 1 is raised one minute after kNine and acknowledged 30 seconds later, and it is cleared
  // two hours after kNine; the expected times depend on the time zone the tests run in.
  void cellsShowTheAlarmAsKept() {
    AlarmRecord a = Alarm(1, AlarmKind::kLowMaterial, "A1", true);
    a.clearedAt = kNine + 7200;
    QStringList cells;
    for (int column = 0; column < kAlarmColumnCount; ++column) cells << AlarmCellText(a, column);
    QCOMPARE(cells, (QStringList{"2026-03-07 09:01:00", "缺料报警", "A1", "10 20 30 40 50 60 70 01", "480", "500",
                                 "2026-03-07 09:01:30", "值班员", "2026-03-07 11:00:00"}));
    // A bad-reading alarm that is neither acknowledged nor cleared shows an empty remaining cell,
    // an empty acknowledgement time and an empty clearing time.
    const AlarmRecord faulty = Alarm(2, AlarmKind::kBadReading, "B2", false);
    QCOMPARE(AlarmCellText(faulty, kAlarmRemaining), QString());
    QCOMPARE(AlarmCellText(faulty, kAlarmAcknowledgedAt), QString());
    QCOMPARE(AlarmCellText(faulty, kAlarmClearedAt), QString());
  }

  // kindEntry is the index in the dialog's kind combo box. The expected tanks show that entry 0
  // means every kind and entries 1 to 3 mean low material, bad reading and offline.
  void newestFirstThroughBothFilters_data() {
    QTest::addColumn<int>("kindEntry");
    QTest::addColumn<bool>("unacknowledgedOnly");
    QTest::addColumn<QStringList>("tanks");
    QTest::newRow("everything") << 0 << false << QStringList{"D4", "C3", "B2", "A1"};
    QTest::newRow("low material") << 1 << false << QStringList{"D4", "A1"};
    QTest::newRow("reading") << 2 << false << QStringList{"B2"};
    QTest::newRow("offline") << 3 << false << QStringList{"C3"};
    QTest::newRow("unacknowledged") << 0 << true << QStringList{"D4", "B2"};
    QTest::newRow("unacknowledged low material") << 1 << true << QStringList{"D4"};
  }
  void newestFirstThroughBothFilters() {
    QFETCH(int, kindEntry);
    QFETCH(bool, unacknowledgedOnly);
    QFETCH(QStringList, tanks);
    FakeSource source;
    source.alarms = {Alarm(1, AlarmKind::kLowMaterial, "A1", true), Alarm(2, AlarmKind::kBadReading, "B2", false),
                     Alarm(3, AlarmKind::kOffline, "C3", true), Alarm(4, AlarmKind::kLowMaterial, "D4", false)};
    AlarmListDialog dialog(source);
    dialog.KindFilter()->setCurrentIndex(kindEntry);
    dialog.UnacknowledgedOnly()->setChecked(unacknowledgedOnly);
    QCOMPARE(Column(dialog, kAlarmTankNo), tanks);
    // Both counts cover every kept alarm whatever the filter shows: four alarms, of which B2 and
    // D4 are unacknowledged.
    QCOMPARE(dialog.Model()->AlarmCount(), 4);
    QCOMPARE(dialog.Model()->UnacknowledgedCount(), 2);
  }

  // After a close, the dialog must release its native window yet keep its size, its kind filter
  // and its filtered rows for the next show.
  void closedItHoldsNoWindowAndReopensAsLeft() {
    FakeSource source;
    source.alarms = {Alarm(1, AlarmKind::kLowMaterial, "A1", true), Alarm(2, AlarmKind::kBadReading, "B2", false)};
    AlarmListDialog dialog(source);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.KindFilter()->setCurrentIndex(2);
    dialog.resize(900, 400);
    QVERIFY(dialog.windowHandle());
    dialog.close();
    // QTRY_VERIFY retries while the event loop runs, so the check still passes if the handle is
    // released only after close returns.
    QTRY_VERIFY(!dialog.windowHandle());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowHandle());
    QCOMPARE(dialog.size(), QSize(900, 400));
    QCOMPARE(dialog.KindFilter()->currentIndex(), 2);
    QCOMPARE(Column(dialog, kAlarmTankNo), QStringList{"B2"});
  }

  // Newest first, C3 is row 0, B2 row 1 and A1 row 2. A row awaiting acknowledgement is bold, and
  // an acknowledged row has no font role at all.
  void acknowledgesTheSelectedAlarmsThatAwaitIt() {
    FakeSource source;
    source.alarms = {Alarm(1, AlarmKind::kLowMaterial, "A1", true), Alarm(2, AlarmKind::kOffline, "B2", false),
                     Alarm(3, AlarmKind::kLowMaterial, "C3", false)};
    AlarmListDialog dialog(source);
    QVERIFY(dialog.Model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!dialog.Model()->index(2, 0).data(Qt::FontRole).isValid());
    SelectRows(dialog, {1, 2});  // B2 awaits acknowledgement, A1 has it
    dialog.AcknowledgeButton()->click();
    // Only B2's id reaches the source; A1 is selected too, but it already has an acknowledgement
    // and is left out.
    QCOMPARE(source.acknowledgements, (QList<QList<qint64>>{{2}}));
    QVERIFY(!dialog.Model()->index(1, 0).data(Qt::FontRole).isValid());
    QCOMPARE(dialog.Table()->selectionModel()->selectedRows().size(), 2);  // the selection survives the reload
    dialog.AcknowledgeButton()->click();
    // The second click, with the same rows still selected, finds nothing awaiting acknowledgement
    // and makes no call to the source.
    QCOMPARE(source.acknowledgements.size(), 1);  // nothing left to acknowledge
  }

  void exportsTheRowsShownAsGbkCsv() {
    FakeSource source;
    source.alarms = {Alarm(1, AlarmKind::kLowMaterial, "A,1", true), Alarm(2, AlarmKind::kOffline, "B2", false)};
    QString chosen;
    QStringList told;
    // The chooser returns whatever path chosen holds and the teller collects each message, so the
    // test supplies the path and sees every message itself.
    AlarmListDialog dialog(source, nullptr, [&](QWidget*) { return chosen; },
                           [&](QWidget*, const QString& text) { told << text; });
    QTemporaryDir dir;
    chosen = dir.filePath(QStringLiteral("报警记录.csv"));
    dialog.ExportButton()->click();
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = QByteArray::fromStdString(quarnel::CsvBytes({
        {"序号", "报警时间", "报警类型", "罐号", "仪表ID", "余量", "报警重量", "确认时间", "确认人", "解除时间"},
        {"1", "2026-03-07 09:02:00", "离线报警", "B2", "10 20 30 40 50 60 70 02", "480", "500", "", "", ""},
        {"2", "2026-03-07 09:01:00", "缺料报警", "A,1", "10 20 30 40 50 60 70 01", "480", "500",
         "2026-03-07 09:01:30", "值班员", ""},
    }));
    QCOMPARE(file.readAll(), expected);
    QVERIFY(expected.contains("\"A,1\""));  // the writer quotes a field with a comma
    QVERIFY(told.isEmpty());

    // With only unacknowledged alarms shown, just B2 remains, so the file holds the header and one
    // record, which means two CRLF line ends. ExportTo returns an empty string here, as for a
    // write that succeeded.
    dialog.UnacknowledgedOnly()->setChecked(true);
    QCOMPARE(dialog.ExportTo(chosen), QString());
    file.close();  // the writer replaced the file
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("\r\n"), 2);
  }

  // With no alarms, the export reports a message and never asks for a path. After one alarm is
  // added, a write into a folder that does not exist adds a second, non-empty message. An empty
  // chosen path acts as a cancel and adds none.
  void exportRefusesAnEmptyListAndReportsAFailedWrite() {
    FakeSource source;
    int chooserCalls = 0;
    QStringList told;
    QString chosen = QStringLiteral("/nonexistent-folder/报警记录.csv");
    AlarmListDialog dialog(source, nullptr, [&](QWidget*) { ++chooserCalls; return chosen; },
                           [&](QWidget*, const QString& text) { told << text; });
    dialog.ExportButton()->click();
    QCOMPARE(told, QStringList{QStringLiteral("没有报警信息")});
    QCOMPARE(chooserCalls, 0);

    source.alarms = {Alarm(1, AlarmKind::kLowMaterial, "A1", false)};
    // The dialog keeps the alarms it last read, so the new alarm shows only after Reload.
    dialog.Reload();
    dialog.ExportButton()->click();
    QCOMPARE(told.size(), 2);
    QVERIFY(!told.last().isEmpty());
    chosen.clear();  // cancelled: nothing said
    dialog.ExportButton()->click();
    QCOMPARE(told.size(), 2);
  }
};

QTEST_MAIN(AlarmListTest)
#include "alarm_list_test.moc"

