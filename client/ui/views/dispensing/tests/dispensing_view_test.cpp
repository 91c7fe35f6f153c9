// The dispensing view over the core and the in-process link: the query and
// its refusals, the table drawn from the answers to the view's own queries,
// the export and its messages.
#include "ui/views/dispensing/dispensing_view.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QtTest>

#include "core/datacenter/tests/report_answers.h"
#include "ui/views/dispensing/dispensing_query.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/frozen_columns_table.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::testing::DispensingAnswerData;
using quarnel::testing::PlacedDispensingQueries;
using quarnel::testing::QueueDispensingAnswer;

namespace {

// Upper bound, in milliseconds, for every wait on the core or the link.
constexpr int kWaitMs = 5000;

std::vector<TestDevice> Tanks(const std::vector<std::string>& numbers) {
  std::vector<TestDevice> devices;
  // Every tank gets the same company and site; only the number differs.
  for (const std::string& number : numbers) devices.push_back({number, "公司", "工地"});
  return devices;
}

std::vector<TestDevice> Tanks(int count) {
  std::vector<std::string> numbers;
  // The number is "A0" followed by the position, so a tenth tank would be "A010".
  for (int i = 0; i < count; ++i) numbers.push_back("A0" + std::to_string(i + 1));
  return Tanks(numbers);
}

// Placed queries are compared against the count taken before, so only a newly placed query counts.
bool PlacedMoreThan(size_t before) {
  return QTest::qWaitFor([before] { return PlacedDispensingQueries().size() > before; }, kWaitMs);
}

// A query that someone other than the view asks of the core, answered with
// data; true once its end has arrived with the answer.
bool AnswerAnotherQuery(FakeCore& fake, const std::vector<uint8_t>& data) {
  // Counting before the request is made ensures the wait below sees this request and not an
  // earlier one.
  const size_t before = PlacedDispensingQueries().size();
  // The connection lives only as long as this receiver, so the lambda cannot run after the locals
  // it captures by reference are gone.
  QObject receiver;
  bool ended = false;
  bool answered = false;
  Request* request = fake->QueryDispensing(dispensing::RequestRange(QDate(2025, 1, 1), 1));
  QObject::connect(request, &Request::ended, &receiver, [&](const quarnel::RequestEnd& end) {
    ended = true;
    answered = end.Answered() && end.dispensing;
  });
  // The answer is queued only once the query is placed, so it goes to this request.
  if (!PlacedMoreThan(before)) return false;
  QueueDispensingAnswer(data);
  return QTest::qWaitFor([&] { return ended; }, kWaitMs) && answered;
}

// Members are built in declaration order: the core exists before the view that holds a reference
// to it, and the message list, path and counter exist before the view's callbacks can use them.
struct Fixture {
  FakeCore fake;
  QStringList messages;
  QString savePath;
  int asked = 0;
  DispensingView view;

  explicit Fixture(const std::vector<TestDevice>& devices = Tanks(2))
      : fake(devices),
        view(
            *fake, nullptr, [this](QWidget*, const QString& text) { messages << text; },
            [this](QWidget*) {
              ++asked;
              return savePath;
            }) {}

  // The device list in the core, with its information query answered so
  // that the view's queries go out at once.
  bool Ready() { return fake.Refresh() && quarnel::testing::AnswerDeviceInfoBatch(); }
  void Pick(QDate first, QDate last) {
    view.FirstDayPicker()->setDate(first);
    view.LastDayPicker()->setDate(last);
  }
  // "查询" as the operator presses it; true once the core has placed it.
  bool Ask() {
    const size_t before = PlacedDispensingQueries().size();
    view.QueryButton()->click();
    return PlacedMoreThan(before);
  }
  // The server's answer (or refusal) to the query in flight; true once the
  // view has taken the end of its query.
  bool Answer(const std::vector<uint8_t>& data, int32_t result = 0) {
    // A nonzero result is a server refusal; either way the wait ends when the view no longer has a
    // query pending.
    QueueDispensingAnswer(data, result);
    return QTest::qWaitFor([this] { return !view.QueryPending(); }, kWaitMs);
  }
  bool AskAndAnswer(const std::vector<uint8_t>& data) { return Ask() && Answer(data); }
  QStringList Headers() const {
    QStringList texts;
    const auto& model = view.Model();
    // Reads the display texts of every column header, day labels and 合计 included.
    for (int c = 0; c < model.columnCount(); ++c)
      texts << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
  }
  QStringList Row(int row) const {
    QStringList texts;
    const auto& model = view.Model();
    for (int c = 0; c < model.columnCount(); ++c) texts << model.index(row, c).data().toString();
    return texts;
  }
};

}  // namespace

class DispensingViewTest : public QObject {
  Q_OBJECT
 private slots:
  // The core answers a query of its own first; a view created afterwards must still start with no
  // rows and no columns.
  void startsEmptyThoughTheCoreAnsweredAnotherQuery() {
    FakeCore fake(Tanks(1));
    QVERIFY(AnswerAnotherQuery(fake, DispensingAnswerData({"A01"}, 1, {{5}})));
    DispensingView view(*fake);
    QCOMPARE(view.Model().rowCount(), 0);
    QCOMPARE(view.Model().columnCount(), 0);
    // Both pickers start at today, and the first one opens a calendar popup.
    QCOMPARE(view.FirstDayPicker()->date(), QDate::currentDate());
    QCOMPARE(view.LastDayPicker()->date(), QDate::currentDate());
    QVERIFY(view.FirstDayPicker()->calendarPopup());
  }

  void querySendsTheRangeAndTheTankNumbers_data() {
    QTest::addColumn<std::vector<std::string>>("tanks");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("days");
    QTest::addColumn<QList<QByteArray>>("fields");
    // 1 January to 14 February is 45 days; each tank number goes out NUL-padded to 8 bytes.
    QTest::newRow("45 days, three tanks")
        << std::vector<std::string>{"A01", "A02", "A03"} << QDate(2025, 1, 1) << QDate(2025, 2, 14) << 45
        << QList<QByteArray>{QByteArray("A01\0\0\0\0\0", 8), QByteArray("A02\0\0\0\0\0", 8),
                             QByteArray("A03\0\0\0\0\0", 8)};
    // "罐" is B9 DE in GBK; the last number fills its 8 bytes.
    QTest::newRow("a Chinese number and a full one")
        << std::vector<std::string>{"A01", "罐12345", "BJ-00001"} << QDate(2025, 3, 1) << QDate(2025, 3, 7) << 7
        << QList<QByteArray>{QByteArray("A01\0\0\0\0\0", 8), QByteArray("\xB9\xDE" "12345\0", 8),
                             QByteArray("BJ-00001")};
    // With no tanks the query is only its 12 fixed bytes.
    QTest::newRow("no tanks: 12 bytes") << std::vector<std::string>{} << QDate(2025, 1, 1) << QDate(2025, 1, 1) << 1
                                        << QList<QByteArray>{};
  }
  void querySendsTheRangeAndTheTankNumbers() {
    QFETCH(std::vector<std::string>, tanks);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, days);
    QFETCH(QList<QByteArray>, fields);
    Fixture f(Tanks(tanks));
    QVERIFY(f.Ready());
    f.Pick(first, last);
    QVERIFY(f.Ask());
    QVERIFY(f.messages.isEmpty());
    const auto placed = PlacedDispensingQueries();
    QCOMPARE(placed.size(), size_t(1));
    const auto& query = placed[0];
    // The query size is 12 bytes plus 8 per tank; three tanks give 36 tank bytes, 48 bytes in all.
    QCOMPARE(query.size, size_t(12 + 8 * tanks.size()));
    QCOMPARE(int(query.range.firstYear), first.year());
    QCOMPARE(int(query.range.firstMonth), first.month());
    QCOMPARE(int(query.range.firstDay), first.day());
    QCOMPARE(query.reserved, 0);
    QCOMPARE(query.range.dayCount, days);
    QCOMPARE(query.tankNumbers, tanks);
    QList<QByteArray> sent;
    for (const std::string& field : query.tankFields) sent << QByteArray::fromStdString(field);
    QCOMPARE(sent, fields);
  }

  void refusedRangesSendNothing_data() {
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("message");
    QTest::newRow("46 days") << QDate(2025, 2, 15) << QStringLiteral("最多查询45天的打料数据！");
    QTest::newRow("the day before") << QDate(2024, 12, 31) << QStringLiteral("结束日期不能早于开始日期！");
  }
  void refusedRangesSendNothing() {
    QFETCH(QDate, last);
    QFETCH(QString, message);
    Fixture f;
    // A first answered query gives the view a table (one tank over two days) that the refused
    // queries must leave alone.
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 2, {{1, 2}})));
    f.Pick(QDate(2025, 1, 1), last);
    f.view.QueryButton()->click();
    QCOMPARE(f.messages, QStringList{message});
    QVERIFY(!f.view.QueryPending());
    // The count stays at the one earlier query: neither refusal sends anything.
    QCOMPARE(PlacedDispensingQueries().size(), size_t(1));
    QCOMPARE(f.view.Model().rowCount(), 2);  // the tank and 合计
    // The refused query's first day still labels the next redraw.
    QCOMPARE(f.view.StartDay(), QDate(2025, 1, 1));
    // The refresh redraws the two days of the kept copy, labelled from 1 January.
    f.view.RefreshButton()->click();
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "01.01", "01.02", "合计"}));
  }

  void noQueryWhileTheDeviceTableIsNotReady() {
    Fixture f;
    // The view's query ends without being placed and without any message.
    SetDeviceTableReady(false);
    f.view.QueryButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return !f.view.QueryPending(); }, kWaitMs));
    QVERIFY(PlacedDispensingQueries().empty());
    QVERIFY(f.messages.isEmpty());
  }

  void queryRefusedByTheServerLeavesTheTable() {
    Fixture f;
    f.Pick(QDate(2025, 3, 1), QDate(2025, 3, 1));
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 1, {{10}})));
    QVERIFY(f.Ask());
    // Result 7 with empty data is a refusal; the answer count stays 1 and the earlier table stays
    // as it was.
    QVERIFY(f.Answer({}, 7));
    QCOMPARE(f.view.Answers(), 1);
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "03.01", "合计"}));
    QCOMPARE(f.Row(0), (QStringList{"1", "A01", "10", "10"}));
  }

  void answerFillsTheTableFromTheStoredFirstDay() {
    Fixture f;
    // 30 March to 1 April is three days, across the month end.
    f.Pick(QDate(2025, 3, 30), QDate(2025, 4, 1));
    QVERIFY(f.Ask());
    // The pickers move on before the answer arrives; the labels do not.
    f.Pick(QDate(2025, 5, 1), QDate(2025, 5, 1));
    QVERIFY(f.Answer(DispensingAnswerData({"A01", "甲二"}, 3, {{120, 0, 7}, {-1, 300, 2147483647}})));
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "03.30", "03.31", "04.01", "合计"}));
    QCOMPARE(f.Row(0), (QStringList{"1", "A01", "120", "0", "7", "127"}));
    // Tank totals: 120+0+7 = 127, and -1+300+2147483647 = 2147483946.
    QCOMPARE(f.Row(1), (QStringList{"2", "甲二", "-1", "300", "2147483647", "2147483946"}));
    // Sums beyond 32 bits.
    QCOMPARE(f.Row(2), (QStringList{"", "合计", "119", "300", "2147483654", "2147484073"}));
    // Cells of the 合计 row and the 合计 column are bold; a plain day cell gives no font at all.
    QVERIFY(f.view.Model().index(2, 3).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(f.view.Model().index(0, 5).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!f.view.Model().index(0, 4).data(Qt::FontRole).isValid());
    QCOMPARE(f.view.Model().index(1, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    const QHeaderView& header = *f.view.Table()->horizontalHeader();
    // Widths follow the view's constants: 45 for 序号, 60 for 罐号, 50 for each day column.
    QCOMPARE(header.sectionSize(0), 45);
    QCOMPARE(header.sectionSize(1), 60);
    QCOMPARE(header.sectionSize(4), 50);
  }

  void refreshRedrawsTheViewsOwnCopy() {
    Fixture f;
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 1, {{10}})));
    // A later answer goes to another dispensing view's query.
    DispensingView other(*f.fake);
    const size_t before = PlacedDispensingQueries().size();
    other.QueryButton()->click();
    QVERIFY(PlacedMoreThan(before));
    QueueDispensingAnswer(DispensingAnswerData({"B09", "B10"}, 1, {{1}, {2}}));
    // The other view shows its two tanks plus the 合计 row.
    QTRY_COMPARE_WITH_TIMEOUT(other.Model().rowCount(), 3, kWaitMs);
    f.view.RefreshButton()->click();
    // The refresh draws only this view's own copy, the single tank A01 and its 合计 row.
    QCOMPARE(f.view.Model().rowCount(), 2);
    QCOMPARE(f.Row(0), (QStringList{"1", "A01", "10", "10"}));
  }

  void anotherRequestsAnswerLeavesTheViewAsItIs() {
    Fixture f;
    f.Pick(QDate(2025, 3, 1), QDate(2025, 3, 1));
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 1, {{10}})));
    // Any redraw would reset the model, so no reset signal means the view never touched its table.
    QSignalSpy redraws(&f.view.Model(), &QAbstractItemModel::modelReset);
    QVERIFY(AnswerAnotherQuery(f.fake, DispensingAnswerData({"B09", "B10"}, 2, {{1, 2}, {3, 4}})));
    QCOMPARE(redraws.count(), 0);
    QCOMPARE(f.view.Answers(), 1);
    QCOMPARE(f.view.Copy().tankNames, std::vector<QString>{QStringLiteral("A01")});
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "03.01", "合计"}));
    QCOMPARE(f.view.Model().rowCount(), 2);
    QCOMPARE(f.Row(0), (QStringList{"1", "A01", "10", "10"}));
  }

  void answerWithoutTanksShowsOnlyTheColumns() {
    Fixture f;
    f.Pick(QDate(2025, 3, 1), QDate(2025, 3, 2));
    // An answer with no tanks still gives the two-day columns.
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({}, 2, {})));
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "03.01", "03.02", "合计"}));
    QCOMPARE(f.view.Model().rowCount(), 0);  // no 合计 row without tanks
    f.view.ExportButton()->click();
    // Exporting an empty copy shows a message and never asks for a path.
    QCOMPARE(f.messages, QStringList{QStringLiteral("没有打料数据信息")});
    QCOMPARE(f.asked, 0);
  }

  void exportWritesTheCopyWhereTheOperatorChose() {
    QTemporaryDir dir;
    Fixture f;
    f.Pick(QDate(2025, 3, 1), QDate(2025, 3, 2));
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 2, {{120, 0}})));
    // The path is set only after the answer, because the save path is asked for at export time.
    f.savePath = dir.filePath(QStringLiteral("打料历史.csv"));
    f.view.ExportButton()->click();
    QCOMPARE(f.asked, 1);
    QVERIFY(f.messages.isEmpty());
    QFile file(f.savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds the header and one line per tank, without the 合计 row or column.
    QCOMPARE(file.readAll(), QByteArray::fromHex("d0f2bac52cb9debac5") + ",03.01,03.02\r\n1,A01,120,0\r\n");
  }

  void cancelledExportWritesNothing() {
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 1, {{1}})));
    // An empty path is what the asker returns on cancel.
    f.savePath.clear();
    f.view.ExportButton()->click();
    QCOMPARE(f.asked, 1);
    QVERIFY(f.messages.isEmpty());
    // A cancelled export writes nothing and shows no message.
    QVERIFY(QDir(dir.path()).isEmpty());
  }

  void failedExportIsReported() {
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(f.AskAndAnswer(DispensingAnswerData({"A01"}, 1, {{1}})));
    // A file in a folder that does not exist cannot be written.
    f.savePath = dir.filePath(QStringLiteral("missing/打料历史.csv"));
    f.view.ExportButton()->click();
    QCOMPARE(f.messages.size(), 1);
    // The message is the failure prefix followed by a reason that is not empty.
    QVERIFY2(f.messages[0].startsWith(QStringLiteral("报表导出失败：")) &&
                 f.messages[0].size() > QStringLiteral("报表导出失败：").size(),
             qPrintable(f.messages[0]));
  }

  // With 45 days the days scroll sideways; 序号 and 罐号 stay in view.
  void numberAndTankStayInViewWhileTheDaysScroll() {
    Fixture f;
    f.Pick(QDate(2025, 1, 1), QDate(2025, 2, 14));
    // 30 tanks with 5 on each of 45 days make 48 columns (2 + 45 + 合计) and 31 rows with the 合计
    // row.
    std::vector<std::vector<int32_t>> amounts(30, std::vector<int32_t>(45, 5));
    std::vector<std::string> tanks;
    for (int i = 0; i < 30; ++i) tanks.push_back("罐" + std::to_string(i + 1));
    QVERIFY(f.AskAndAnswer(DispensingAnswerData(tanks, 45, amounts)));
    // At 800 pixels, 45 day columns of 50 do not fit, so the list must scroll sideways.
    f.view.resize(800, 400);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    FrozenColumnsTable& table = *f.view.Table();
    QTableView& frozen = *table.FrozenPart();
    // Scrolling to the far right and the bottom pushes 罐号 out of the list itself, while the
    // overlay still shows it.
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
    QVERIFY(table.columnViewportPosition(1) < 0);  // scrolled out of the list
    QVERIFY(frozen.isVisible());
    // The overlay is exactly as wide as 序号 plus 罐号, and 罐号 starts right after 序号.
    QCOMPARE(frozen.width(), table.columnWidth(0) + table.columnWidth(1));
    QCOMPARE(frozen.columnViewportPosition(1), table.columnWidth(0));
    QVERIFY(frozen.isColumnHidden(2));
    QVERIFY(!frozen.isColumnHidden(1));
    // Up and down together: the last row, 合计, is in both.
    QCOMPARE(frozen.verticalScrollBar()->value(), table.verticalScrollBar()->value());
    // Row 30, the 合计 row, sits at the same height in both parts.
    QCOMPARE(frozen.rowViewportPosition(30), table.rowViewportPosition(30));
    QCOMPARE(frozen.model()->index(30, 1).data().toString(), QStringLiteral("合计"));
    const QRect last = frozen.visualRect(frozen.model()->index(30, 1));
    QVERIFY(frozen.viewport()->rect().contains(last.center()));
    // The 合计 column at the right end shows whole: 45 days of 5 for each tank.
    QCOMPARE(table.model()->index(0, 47).data().toString(), QStringLiteral("225"));
    // The 合计 column ends within the viewport, so it is shown whole.
    QVERIFY(table.columnViewportPosition(47) + table.columnWidth(47) <= table.viewport()->width());
    // Both parts share the selection.
    QCOMPARE(frozen.selectionModel(), table.selectionModel());
  }

  void listFontIsFivePercentLarger() {
    FakeCore fake(Tanks(1));
    QWidget parent;
    QFont font = parent.font();
    font.setPixelSize(20);
    parent.setFont(font);
    DispensingView view(*fake, &parent);
    // 20 px scaled by 105/100 gives 21 px.
    QCOMPARE(view.Table()->font().pixelSize(), 21);
  }
};

QTEST_MAIN(DispensingViewTest)
#include "dispensing_view_test.moc"
