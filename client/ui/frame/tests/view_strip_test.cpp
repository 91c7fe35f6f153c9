#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/frame/frame_jobs.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/view_strip.h"
#include "ui/views/view_names.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/popup_announcing_combo_box.h"

using namespace quarnel::ui;

namespace {

class NoJobs : public FrameJobs {
 public:
  void StartDeviceQuery() override {}
  void StartUserQuery() override {}
  void PeriodicRefresh() override {}
  void Shutdown() override {}
};

// A plain page named after the view it stands for.
QWidget* MakeView(int dialogId, QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("view:") + OperatorViewName(dialogId));
  return view;
}

// A main frame whose strip is the real one and whose views are counted.
struct StripFixture {
  QTemporaryDir dir;
  QSettings settings{dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat};
  NoJobs jobs;
  QStringList tankNumbers;
  QList<int> viewsMade;
  ViewStrip* strip = nullptr;
  std::unique_ptr<MainFrame> frame;

  StripFixture() {
    MainFrame::Rows rows;
    rows.makeTabHost = [this](MainFrame& f) {
      strip = new ViewStrip(
          f,
          [this](int dialogId, QWidget* parent) {
            viewsMade << dialogId;
            return MakeView(dialogId, parent);
          },
          [this] { return tankNumbers; });
      return strip;
    };
    rows.makeFirstView = [](QWidget* parent) { return MakeView(view_ids::kMap, parent); };
    rows.makeStatusView = [](MainFrame&) { return new QWidget; };
    frame = std::make_unique<MainFrame>(jobs, settings, rows);
    frame->show();
  }

  void Press(int dialogId) { strip->ViewButton(dialogId)->click(); }
  QStringList Entries() const {
    QStringList items;
    for (int i = 0; i < strip->TankList()->count(); ++i) items << strip->TankList()->itemText(i);
    return items;
  }
  void OpenTankList() {
    strip->TankList()->showPopup();
    strip->TankList()->hidePopup();
  }
};

}  // namespace

class ViewStripTest : public QObject {
  Q_OBJECT
 private slots:
  void captionsAndHiddenButtons_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::newRow("map") << view_ids::kMap << QStringLiteral("地图") << true;
    QTest::newRow("device list") << view_ids::kDeviceList << QStringLiteral("设备管理") << true;
    QTest::newRow("user list") << view_ids::kUserList << QStringLiteral("用户管理") << true;
    QTest::newRow("dispensing") << view_ids::kDispensing << QStringLiteral("打料统计") << true;
    QTest::newRow("history") << view_ids::kHistoryCurve << QStringLiteral("历史曲线") << true;
    QTest::newRow("refill plan") << view_ids::kRefillPlan << QStringLiteral("补料计划") << true;
    QTest::newRow("level") << view_ids::kRemainingLevel << QStringLiteral("余量信息") << false;
    QTest::newRow("statistics") << view_ids::kRealTimeStatistics << QStringLiteral("实时统计") << false;
  }
  void captionsAndHiddenButtons() {
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    StripFixture f;
    QCOMPARE(f.strip->ViewButton(id)->text(), caption);
    QCOMPARE(f.strip->ViewButton(id)->isVisible(), visible);
  }

  void searchAndLocateEnabledOnlyWithTheMap_data() {
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<bool>("enabled");
    using namespace view_ids;
    QTest::newRow("at start") << QList<int>{} << true;
    QTest::newRow("user list") << QList<int>{kUserList} << false;
    QTest::newRow("user list then map") << QList<int>{kUserList, kMap} << true;
    QTest::newRow("map then history") << QList<int>{kMap, kHistoryCurve} << false;
    QTest::newRow("dispensing then device list") << QList<int>{kDispensing, kDeviceList} << false;
  }
  void searchAndLocateEnabledOnlyWithTheMap() {
    QFETCH(QList<int>, presses);
    QFETCH(bool, enabled);
    StripFixture f;
    for (int id : presses) f.Press(id);
    QCOMPARE(f.strip->SearchButton()->isEnabled(), enabled);
    QCOMPARE(f.strip->LocateButton()->isEnabled(), enabled);
  }

  void viewSwitching_data() {
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QList<int>>("viewsMade");
    using namespace view_ids;
    QTest::newRow("map first re-creates the map") << QList<int>{kMap} << QList<int>{kMap};
    QTest::newRow("device list twice: made once") << QList<int>{kDeviceList, kDeviceList} << QList<int>{kDeviceList};
    QTest::newRow("each change makes a view")
        << QList<int>{kDeviceList, kUserList, kDeviceList} << QList<int>{kDeviceList, kUserList, kDeviceList};
    QTest::newRow("history then dispensing")
        << QList<int>{kHistoryCurve, kDispensing} << QList<int>{kHistoryCurve, kDispensing};
  }
  void viewSwitching() {
    QFETCH(QList<int>, presses);
    QFETCH(QList<int>, viewsMade);
    StripFixture f;
    for (int id : presses) f.Press(id);
    QCOMPARE(f.viewsMade, viewsMade);
    QCOMPARE(f.frame->CurrentDialogId(), viewsMade.last());
  }

  void newViewFillsTheMiddleRowAtTheOldSize() {
    StripFixture f;
    const QSize before = f.frame->Splitter()->widget(1)->size();
    f.Press(view_ids::kUserList);
    QWidget* middle = f.frame->Splitter()->MiddleView();
    QVERIFY(middle != nullptr);
    QCOMPARE(middle->objectName(), QStringLiteral("view:用户管理"));
    QCOMPARE(middle->size(), before);
  }

  void openingTheTankListRefillsItInTheListsOrder_data() {
    QTest::addColumn<QStringList>("tanks");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty ones left out") << QStringList{"B2", "", "A1", "B2"} << QStringList{"A1", "B2", "B2"};
    QTest::newRow("natural order") << QStringList{"A10", "A2", "A1"} << QStringList{"A1", "A2", "A10"};
    QTest::newRow("nothing") << QStringList{} << QStringList{};
  }
  void openingTheTankListRefillsItInTheListsOrder() {
    QFETCH(QStringList, tanks);
    QFETCH(QStringList, entries);
    StripFixture f;
    f.tankNumbers = tanks;
    f.OpenTankList();
    QCOMPARE(f.Entries(), entries);
  }

  // Opening the list refills it; the operator's choice stays (Esc keeps it),
  // and no tank is chosen until the operator chooses one.
  void aRefillKeepsTheChoice() {
    StripFixture f;
    f.tankNumbers = {QStringLiteral("B2"), QStringLiteral("A1")};
    f.OpenTankList();
    QCOMPARE(f.strip->TankList()->currentIndex(), -1);
    f.strip->TankList()->setCurrentIndex(1);  // B2
    f.tankNumbers = {QStringLiteral("C3"), QStringLiteral("B2"), QStringLiteral("A1")};
    f.OpenTankList();
    QCOMPARE(f.strip->TankList()->currentText(), QStringLiteral("B2"));
    f.tankNumbers = {QStringLiteral("C3")};
    f.OpenTankList();
    // The chosen tank left the list.
    QCOMPARE(f.strip->TankList()->currentIndex(), -1);
  }

  void locateAsksForTheChosenTankEvenWhenNoneIsChosen_data() {
    QTest::addColumn<QStringList>("tanks");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("located");
    QTest::newRow("nothing chosen") << QStringList{"A1"} << -1 << QString();
    QTest::newRow("a tank") << QStringList{"C3", "A1"} << 1 << QStringLiteral("C3");
  }
  void locateAsksForTheChosenTankEvenWhenNoneIsChosen() {
    QFETCH(QStringList, tanks);
    QFETCH(int, choice);
    QFETCH(QString, located);
    StripFixture f;
    f.tankNumbers = tanks;
    f.OpenTankList();
    f.strip->TankList()->setCurrentIndex(choice);
    QSignalSpy asked(f.strip, &ViewStrip::locateRequested);
    f.strip->LocateButton()->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), located);
  }

  void searchAsksForTheText() {
    StripFixture f;
    f.strip->SearchEdit()->setText(QStringLiteral("天安门"));
    QSignalSpy asked(f.strip, &ViewStrip::searchRequested);
    f.strip->SearchButton()->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("天安门"));
  }

  void hiddenButtonsJoinTheRowAfterTheShownOnes() {
    StripFixture f;
    f.strip->ShowHiddenViewButtons();
    QCoreApplication::processEvents();
    const int history = f.strip->ViewButton(view_ids::kHistoryCurve)->geometry().right();
    const int level = f.strip->ViewButton(view_ids::kRemainingLevel)->geometry().left();
    const int statistics = f.strip->ViewButton(view_ids::kRealTimeStatistics)->geometry().left();
    QVERIFY(f.strip->ViewButton(view_ids::kRemainingLevel)->isVisible());
    QVERIFY(history < level && level < statistics);
    QVERIFY2(statistics < f.strip->TankList()->geometry().left(), "the boxes move along");
  }
};

QTEST_MAIN(ViewStripTest)
#include "view_strip_test.moc"

