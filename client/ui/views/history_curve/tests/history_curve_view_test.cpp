// The history view over the in-process link: the tank list, the query, the
// Y maximum from answers and from the edit, and the curve of what the data
// center holds.
#include "ui/views/history_curve/history_curve_view.h"

#include <QDateEdit>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolTip>
#include <QtTest>

#include "core/datacenter/command_codes.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "ui/views/history_curve/curve_painter.h"
#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/history_curve/tests/curve_samples.h"
#include "ui/views/tests/fake_data_center.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::testing::Placed;
using quarnel::testing::QueueAnswer;

namespace {

std::vector<TestDevice> Tanks(const std::vector<std::string>& numbers) {
  std::vector<TestDevice> devices;
  for (const std::string& number : numbers) devices.push_back({number, "公司", "工地"});
  return devices;
}

// Answer data of 0x215D: 24 bytes per sample.
std::vector<uint8_t> HistoryAnswer(const std::vector<uint32_t>& weights) {
  std::vector<uint8_t> data(24 * weights.size(), 0);
  for (size_t i = 0; i < weights.size(); ++i) {
    uint8_t* at = data.data() + 24 * i;
    pelmark::PutU32(at + 12, weights[i]);
    curve_testing::Sample(weights[i], static_cast<int>(i)).time.Write(at + 16);
  }
  return data;
}

std::vector<quarnel::testing::PlacedCommand> Queries() {
  std::vector<quarnel::testing::PlacedCommand> queries;
  for (const auto& command : Placed())
    if (command.code == pelmark::CMD_WEIGHT_HISTORY) queries.push_back(command);
  return queries;
}

QStringList Entries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

void DropDown(PopupAnnouncingComboBox& box) {
  box.showPopup();
  box.hidePopup();
}

void SetStoredYMax(quarnel::DataCenter& dc, int32_t yMax) {
  quarnel::ClientSettings settings = dc.Settings();
  settings.historyYMax = yMax;
  dc.SetSettings(settings);
}

void Answer(quarnel::DataCenter& dc, const std::vector<uint32_t>& weights) {
  QueueAnswer(pelmark::CMD_WEIGHT_HISTORY, 0, HistoryAnswer(weights));
  dc.PollAnswers();
}

}  // namespace

class HistoryCurveViewTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithTheStoredMaximumAndNoTanks() {
    FakeDataCenter dc(Tanks({"A01"}));
    SetStoredYMax(*dc, 2500);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    HistoryCurveView view(*dc);
    QCOMPARE(view.YMaximum(), 2500);
    QCOMPARE(view.YMaxEdit()->text(), QStringLiteral("2500"));
    QCOMPARE(view.TankList()->count(), 0);
    for (auto [date, time] : {std::pair{view.StartDate(), view.StartTime()}, {view.EndDate(), view.EndTime()}}) {
      const QDateTime shown(date->date(), time->time());
      QVERIFY(shown >= before && shown <= QDateTime::currentDateTime());
    }
  }

  void dropDownListsTheTankNumbersSorted() {
    FakeDataCenter dc(Tanks({"B2", "", "A10", "罐3", "A9"}));
    HistoryCurveView view(*dc);
    DropDown(*view.TankList());
    QCOMPARE(Entries(*view.TankList()), (QStringList{"A10", "A9", "B2", "罐3"}));
    // While the link's table is not ready the list stays as it was.
    ServeDevices(Tanks({"Z1"}));
    SetDeviceTableReady(false);
    DropDown(*view.TankList());
    QCOMPARE(Entries(*view.TankList()), (QStringList{"A10", "A9", "B2", "罐3"}));
    SetDeviceTableReady(true);
    DropDown(*view.TankList());
    QCOMPARE(Entries(*view.TankList()), QStringList{"Z1"});
  }

  void querySendsTheRangeAsChosen_data() {
    QTest::addColumn<bool>("chooseTank");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("one day") << true << QDateTime(QDate(2025, 3, 1), QTime(8, 5, 9))
                             << QDateTime(QDate(2025, 3, 2), QTime(8, 5, 9));
    QTest::newRow("end before start") << true << QDateTime(QDate(2025, 3, 2), QTime(23, 59, 59))
                                      << QDateTime(QDate(2025, 3, 1), QTime(0, 0, 0));
    QTest::newRow("no tank chosen") << false << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0))
                                    << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0));
  }
  void querySendsTheRangeAsChosen() {
    QFETCH(bool, chooseTank);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    FakeDataCenter dc(Tanks({"罐12", "A01"}));
    HistoryCurveView view(*dc);
    if (chooseTank) {
      DropDown(*view.TankList());
      view.TankList()->setCurrentIndex(1);  // sorted: "A01", "罐12"
    }
    view.StartDate()->setDate(from.date());
    view.StartTime()->setTime(from.time());
    view.EndDate()->setDate(to.date());
    view.EndTime()->setTime(to.time());
    view.Button(HistoryCurveView::kQueryButton)->click();
    const auto queries = Queries();
    QCOMPARE(queries.size(), size_t(1));
    const std::vector<uint8_t>& bytes = queries[0].data;
    QCOMPARE(bytes.size(), size_t(24));
    QCOMPARE(QString::fromStdString(pelmark::ReadGbkFieldLossy(bytes.data(), 8)),
             chooseTank ? QStringLiteral("罐12") : QString());
    for (auto [at, expected] : {std::pair{8, from}, {16, to}}) {
      const auto t = pelmark::WireTimestamp::Parse(bytes.data() + at);
      QCOMPARE(QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)), expected);
      QCOMPARE(int(bytes[static_cast<size_t>(at) + 7]), 0);
    }
  }

  void answerChoosesTheMaximum() {
    FakeDataCenter dc(Tanks({"A01"}));
    HistoryCurveView view(*dc);
    Answer(*dc, {800, 2345, 12});
    view.OnNotification(quarnel::NOTIFY_WEIGHT_HISTORY);
    QCOMPARE(view.YMaximum(), 3000);
    QCOMPARE(view.YMaxEdit()->text(), QStringLiteral("3000"));
    QCOMPARE((*dc).Settings().historyYMax, 3000);
    QCOMPARE(view.CurrentCurve().layout.dots.size(), size_t(3));
  }

  void emptyAnswerLeavesEditAndSettings() {
    FakeDataCenter dc(Tanks({"A01"}));
    SetStoredYMax(*dc, 700);
    HistoryCurveView view(*dc);
    Answer(*dc, {});
    view.OnNotification(quarnel::NOTIFY_WEIGHT_HISTORY);
    QCOMPARE(view.YMaximum(), 1);
    QCOMPARE(view.YMaxEdit()->text(), QStringLiteral("700"));
    QCOMPARE((*dc).Settings().historyYMax, 700);
    QVERIFY(view.CurrentCurve().layout.dots.empty());
  }

  void refreshTakesTheTypedMaximum_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("yMax");
    QTest::addColumn<int>("dots");
    QTest::addColumn<QString>("topLabel");
    QTest::newRow("1000") << "1000" << 1000 << 2 << "1000";
    QTest::newRow("150: the heavier left out") << "150" << 150 << 1 << "144";
    QTest::newRow("empty") << "" << 0 << 0 << "0";
  }
  void refreshTakesTheTypedMaximum() {
    QFETCH(QString, typed);
    QFETCH(int, yMax);
    QFETCH(int, dots);
    QFETCH(QString, topLabel);
    FakeDataCenter dc(Tanks({"A01"}));
    Answer(*dc, {100, 900});
    HistoryCurveView view(*dc);
    view.YMaxEdit()->setText(typed);
    view.Button(HistoryCurveView::kRefreshButton)->click();
    QCOMPARE(view.YMaximum(), yMax);
    QCOMPARE((*dc).Settings().historyYMax, yMax);
    const CurveFrame curve = view.CurrentCurve();
    QCOMPARE(int(curve.layout.dots.size()), dots);
    QCOMPARE(curve.layout.valueLabels.back().text, topLabel);
  }

  void editTakesDigitsOnly() {
    FakeDataCenter dc(Tanks({"A01"}));
    HistoryCurveView view(*dc);
    view.YMaxEdit()->clear();
    QTest::keyClicks(view.YMaxEdit(), "12a-3");
    QCOMPARE(view.YMaxEdit()->text(), QStringLiteral("123"));
  }

  void typedMaximumIsStoredForTheNextStart() {
    FakeDataCenter dc(Tanks({"A01"}));
    {
      HistoryCurveView view(*dc);
      view.YMaxEdit()->setText(QStringLiteral("1000"));
      view.Button(HistoryCurveView::kRefreshButton)->click();
    }
    (*dc).Shutdown();  // writes config.ini
    quarnel::ClientSettings next;
    quarnel::SettingsLocation location;
    location.iniPath = dc.dir.filePath(QStringLiteral("config.ini")).toStdString();
    location.keyPath = dc.dir.filePath(QStringLiteral("key")).toStdString();
    quarnel::ReadSettings(next, location);
    QCOMPARE(next.historyYMax, 1000);
  }

  void newViewPaintsTheHeldSamplesAtOnce() {
    FakeDataCenter dc(Tanks({"A01"}));
    SetStoredYMax(*dc, 1000);
    Answer(*dc, {100, 200, 300, 400});
    HistoryCurveView view(*dc);
    view.resize(1300, 560);
    const QImage page = view.Page()->grab().toImage();
    int gold = 0;
    for (int y = 50; y < 460; ++y)
      for (int x = 60; x < 170; ++x) gold += page.pixelColor(x, y) == history_curve::kCurveGold;
    QVERIFY2(gold > 100, qPrintable(QString::number(gold)));
    QCOMPARE(page.pixelColor(600, 300), QColor(Qt::black));
  }

  void hoveringAPointTellsItsTimeAndWeight() {
    FakeDataCenter dc(Tanks({"A01"}));
    SetStoredYMax(*dc, 1000);
    Answer(*dc, {100, 500});
    HistoryCurveView view(*dc);
    view.resize(1300, 560);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect box = view.CurrentCurve().layout.dots[1].box;
    QHelpEvent help(QEvent::ToolTip, box.center(), view.Page()->mapToGlobal(box.center()));
    QCoreApplication::sendEvent(view.Page(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("2025-03-01 08:10:30\n500 kg"));
    QHelpEvent away(QEvent::ToolTip, QPoint(600, 300), view.Page()->mapToGlobal(QPoint(600, 300)));
    QCoreApplication::sendEvent(view.Page(), &away);
    QTRY_VERIFY(!QToolTip::isVisible());
  }
};

QTEST_MAIN(HistoryCurveViewTest)
#include "history_curve_view_test.moc"

