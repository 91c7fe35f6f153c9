// The dispensing view over the in-process link: the query and its refusals,
// the table drawn from the view's own copy, the export and its messages.
#include "ui/views/dispensing/dispensing_view.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/datacenter/command_codes.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/tests/fake_data_center.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::testing::Placed;
using quarnel::testing::QueueAnswer;

namespace {

std::vector<TestDevice> Tanks(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i) devices.push_back({"A0" + std::to_string(i + 1), "公司", "工地"});
  return devices;
}

// Answer data of 0x215B: n, m, the labels, then the amounts day by day.
std::vector<uint8_t> DispensingAnswer(const std::vector<std::string>& labels, int days,
                                      const std::vector<std::vector<int32_t>>& amountsByTank) {
  const size_t n = labels.size();
  std::vector<uint8_t> data(8 + 8 * n + 4 * n * static_cast<size_t>(days), 0);
  pelmark::PutI32(data.data(), static_cast<int32_t>(n));
  pelmark::PutI32(data.data() + 4, days);
  for (size_t i = 0; i < n; ++i) pelmark::WriteGbkFieldLossy(data.data() + 8 + 8 * i, 8, labels[i]);
  for (int j = 0; j < days; ++j)
    for (size_t i = 0; i < n; ++i)
      pelmark::PutI32(data.data() + 8 + 8 * n + 4 * (j * n + i), amountsByTank[i][static_cast<size_t>(j)]);
  return data;
}

// The dispensing queries placed so far (a device refresh places its own).
std::vector<quarnel::testing::PlacedCommand> Queries() {
  std::vector<quarnel::testing::PlacedCommand> queries;
  for (const auto& command : Placed())
    if (command.code == pelmark::CMD_DISPENSING_SUMMARY) queries.push_back(command);
  return queries;
}

struct Fixture {
  FakeDataCenter dc;
  QStringList messages;
  QString savePath;
  int asked = 0;
  DispensingView view;

  explicit Fixture(int tanks = 2)
      : dc(Tanks(tanks)),
        view(
            *dc, nullptr, [this](QWidget*, const QString& text) { messages << text; },
            [this](QWidget*) {
              ++asked;
              return savePath;
            }) {}

  void Pick(QDate first, QDate last) {
    view.FirstDayPicker()->setDate(first);
    view.LastDayPicker()->setDate(last);
  }
  void Press(int id) { view.Button(id)->click(); }
  // The data center decodes an answer and the view is told.
  void Answer(const std::vector<uint8_t>& data) {
    QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, 0, data);
    (*dc).PollAnswers();
    view.OnNotification(quarnel::NOTIFY_DISPENSING);
  }
  QStringList Headers() const {
    QStringList texts;
    const auto& model = view.Model();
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
  void startsEmptyThoughTheDataCenterHoldsAnAnswer() {
    FakeDataCenter dc(Tanks(1));
    QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, 0, DispensingAnswer({"A01"}, 1, {{5}}));
    (*dc).PollAnswers();
    DispensingView view(*dc);
    QCOMPARE(view.Model().rowCount(), 0);
    QCOMPARE(view.Model().columnCount(), 0);
    QCOMPARE(view.FirstDayPicker()->date(), QDate::currentDate());
    QCOMPARE(view.LastDayPicker()->date(), QDate::currentDate());
    QVERIFY(view.FirstDayPicker()->calendarPopup());
  }

  void querySendsTheRangeAndTheTankNumbers() {
    Fixture f(3);
    f.Pick(QDate(2025, 1, 1), QDate(2025, 2, 14));
    f.Press(DispensingView::kQueryButton);
    QVERIFY(f.messages.isEmpty());
    const auto placed = Queries();
    QCOMPARE(placed.size(), size_t(1));
    const std::vector<uint8_t>& bytes = placed[0].data;
    QCOMPARE(bytes.size(), size_t(12 + 8 * 3));
    QCOMPARE(pelmark::GetU16(bytes.data()), uint16_t(2025));
    QCOMPARE(int(bytes[2]), 1);
    QCOMPARE(int(bytes[3]), 1);
    QCOMPARE(pelmark::GetI32(bytes.data() + 8), 45);
    QCOMPARE(pelmark::ReadGbkFieldLossy(bytes.data() + 12 + 16, 8), std::string("A03"));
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
    f.Answer(DispensingAnswer({"A01"}, 2, {{1, 2}}));
    f.Pick(QDate(2025, 1, 1), last);
    f.Press(DispensingView::kQueryButton);
    QCOMPARE(f.messages, QStringList{message});
    QVERIFY(Queries().empty());
    QCOMPARE(f.view.Model().rowCount(), 1);
    // The refused query's first day still labels the next redraw.
    QCOMPARE(f.view.StartDay(), QDate(2025, 1, 1));
    f.Press(DispensingView::kRefreshButton);
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "01.01", "01.02"}));
  }

  void noQueryWhileTheDeviceTableIsNotReady() {
    Fixture f;
    SetDeviceTableReady(false);
    f.Press(DispensingView::kQueryButton);
    QVERIFY(Queries().empty());
    QVERIFY(f.messages.isEmpty());
  }

  void answerFillsTheTableFromTheStoredFirstDay() {
    Fixture f;
    f.Pick(QDate(2025, 3, 30), QDate(2025, 4, 1));
    f.Press(DispensingView::kQueryButton);
    // The pickers move on before the answer arrives; the labels do not.
    f.Pick(QDate(2025, 5, 1), QDate(2025, 5, 1));
    f.Answer(DispensingAnswer({"A01", "甲二"}, 3, {{120, 0, 7}, {-1, 300, 2147483647}}));
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "03.30", "03.31", "04.01"}));
    QCOMPARE(f.Row(0), (QStringList{"1", "A01", "120", "0", "7"}));
    QCOMPARE(f.Row(1), (QStringList{"2", "甲二", "-1", "300", "2147483647"}));
    QCOMPARE(f.view.Model().index(1, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    const QHeaderView& header = *f.view.Table()->horizontalHeader();
    QCOMPARE(header.sectionSize(0), 45);
    QCOMPARE(header.sectionSize(1), 60);
    QCOMPARE(header.sectionSize(4), 50);
  }

  void refreshRedrawsTheViewsOwnCopy() {
    Fixture f;
    f.Answer(DispensingAnswer({"A01"}, 1, {{10}}));
    // A later answer reaches the data center while another view is shown.
    QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, 0, DispensingAnswer({"B09", "B10"}, 1, {{1}, {2}}));
    (*f.dc).PollAnswers();
    f.Press(DispensingView::kRefreshButton);
    QCOMPARE(f.view.Model().rowCount(), 1);
    QCOMPARE(f.Row(0), (QStringList{"1", "A01", "10"}));
  }

  void answerWithoutTanksShowsOnlyTheColumns() {
    Fixture f;
    f.Pick(QDate(2025, 3, 1), QDate(2025, 3, 2));
    f.Press(DispensingView::kQueryButton);
    f.Answer(DispensingAnswer({}, 2, {}));
    QCOMPARE(f.Headers(), (QStringList{"序号", "罐号", "03.01", "03.02"}));
    QCOMPARE(f.view.Model().rowCount(), 0);
    f.Press(DispensingView::kExportButton);
    QCOMPARE(f.messages, QStringList{QStringLiteral("没有打料数据信息")});
    QCOMPARE(f.asked, 0);
  }

  void exportWritesTheCopyWhereTheOperatorChose() {
    QTemporaryDir dir;
    Fixture f;
    f.Pick(QDate(2025, 3, 1), QDate(2025, 3, 2));
    f.Press(DispensingView::kQueryButton);
    f.Answer(DispensingAnswer({"A01"}, 2, {{120, 0}}));
    f.savePath = dir.filePath(QStringLiteral("打料历史.csv"));
    f.Press(DispensingView::kExportButton);
    QCOMPARE(f.asked, 1);
    QVERIFY(f.messages.isEmpty());
    QFile file(f.savePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromHex("d0f2bac52cb9debac5") + ",03.01,03.02\r\n1,A01,120,0\r\n");
  }

  void cancelledExportWritesNothing() {
    QTemporaryDir dir;
    Fixture f;
    f.Answer(DispensingAnswer({"A01"}, 1, {{1}}));
    f.savePath.clear();
    f.Press(DispensingView::kExportButton);
    QCOMPARE(f.asked, 1);
    QVERIFY(f.messages.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty());
  }

  void failedExportIsReported() {
    QTemporaryDir dir;
    Fixture f;
    f.Answer(DispensingAnswer({"A01"}, 1, {{1}}));
    f.savePath = dir.filePath(QStringLiteral("missing/打料历史.csv"));
    f.Press(DispensingView::kExportButton);
    QCOMPARE(f.messages.size(), 1);
    QVERIFY2(f.messages[0].startsWith(QStringLiteral("报表导出失败：")) &&
                 f.messages[0].size() > QStringLiteral("报表导出失败：").size(),
             qPrintable(f.messages[0]));
  }

  void listFontIsFivePercentLarger() {
    FakeDataCenter dc(Tanks(1));
    QWidget parent;
    QFont font = parent.font();
    font.setPixelSize(20);
    parent.setFont(font);
    DispensingView view(*dc, &parent);
    QCOMPARE(view.Table()->font().pixelSize(), 21);
  }
};

QTEST_MAIN(DispensingViewTest)
#include "dispensing_view_test.moc"

