// The demo tour's visit of the dispensing view over the core and the
// in-process link: the lines it prints, the range it asks for and the file
// it exports.
#include "ui/tour/dispensing_visit.h"

#include <QTemporaryDir>
#include <QtTest>

#include "core/datacenter/tests/report_answers.h"
#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/tests/fake_core.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::testing::DispensingAnswerData;
using quarnel::testing::PlacedDispensingQueries;
using quarnel::testing::QueueDispensingAnswer;

namespace {

// Upper bound for each wait on the visit, so a visit that stalls fails the test instead of hanging
// it.
constexpr int kWaitMs = 10000;

// A guide that only records: every report, picture name and failure becomes one line in call
// order, so a single comparison checks the whole transcript, and failures also keeps each exit
// code.
class RecordingGuide : public TourGuide {
 public:
  explicit RecordingGuide(QString folder) : folder_(std::move(folder)) {}
  QStringList lines;
  QList<int> failures;
  void Report(const QString& line) override { lines << line; }
  void Save(QWidget&, const QString& name) override { lines << QStringLiteral("picture ") + name; }
  // The visit's export is expected to land in this folder, as exportPath shows.
  QString WorkingFolder() const override { return folder_; }
  void Fail(int exitCode, const QString& why) override {
    failures << exitCode;
    lines << QStringLiteral("failed: ") + why;
  }

 private:
  QString folder_;
};

}  // namespace

class DispensingVisitTest : public QObject {
  Q_OBJECT
 private slots:
  // "answered" passes result 0, so the table shows two devices over seven days and a file is
  // exported; "refused" passes 3, so the table stays empty and the visit fails with exit code 6
  // and writes no file.
  void visitReportsTheTableAndExportsIt_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("tableLine");
    QTest::addColumn<bool>("exported");
    QTest::newRow("answered") << 0 << QStringLiteral("view 打料统计: 2 rows, 7 days") << true;
    QTest::newRow("refused") << 3 << QStringLiteral("view 打料统计: 0 rows, 0 days") << false;
  }
  void visitReportsTheTableAndExportsIt() {
    QFETCH(int, result);
    QFETCH(QString, tableLine);
    QFETCH(bool, exported);
    // The temporary folder and any exported file are removed when it goes out of scope.
    QTemporaryDir folder;
    const QString exportPath = QDir(folder.path()).filePath(QStringLiteral("打料历史.csv"));
    FakeCore fake({{"A01", "公司", "工地"}, {"A02", "公司", "工地"}});
    DispensingView view(*fake);
    RecordingGuide guide(folder.path());
    bool done = false;
    VisitDispensing(view, guide, [&] { done = true; });
    // The visit waits for the device list before it asks.
    QTest::qWait(300);
    // No dispensing query may go out before the device list has been answered.
    QVERIFY(PlacedDispensingQueries().empty());
    QVERIFY(fake.Refresh());
    QVERIFY(quarnel::testing::AnswerDeviceInfoBatch());
    QVERIFY(QTest::qWaitFor([] { return !PlacedDispensingQueries().empty(); }, kWaitMs));
    const auto query = PlacedDispensingQueries().front();
    // The asked range ends today and spans seven days, so it starts six days back: if today is the
    // 10th, the first day is the 4th.
    const QDate first = QDate::currentDate().addDays(-6);
    QCOMPARE(int(query.range.firstYear), first.year());
    QCOMPARE(int(query.range.firstMonth), first.month());
    QCOMPARE(int(query.range.firstDay), first.day());
    QCOMPARE(query.range.dayCount, 7);
    // Seven daily amounts per device: 5 for each day of A01 and 9 for each day of A02.
    const std::vector<std::vector<int32_t>> amounts = {std::vector<int32_t>(7, 5), std::vector<int32_t>(7, 9)};
    QueueDispensingAnswer(DispensingAnswerData({"A01", "A02"}, 7, amounts), result);
    QVERIFY(QTest::qWaitFor([&] { return done; }, kWaitMs));
    const QString last = exported ? QStringLiteral("exported ") + exportPath
                                  : QStringLiteral("failed: no dispensing answer within 30 s");
    QCOMPARE(guide.lines, (QStringList{tableLine, last}));
    // Only the refused answer calls Fail, with exit code 6.
    QCOMPARE(guide.failures, exported ? QList<int>{} : QList<int>{6});
    QCOMPARE(QFile::exists(exportPath), exported);
  }
};

QTEST_MAIN(DispensingVisitTest)
#include "dispensing_visit_test.moc"
