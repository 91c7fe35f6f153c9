#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/frame/frame_data_center.h"
#include "ui/widgets/image_button.h"
#include "ui/frame/main_frame.h"
#include "ui/views/operator_views.h"
#include "ui/frame/view_strip.h"
#include "ui/frame/view_strip_data_center.h"
#include "ui/widgets/popup_announcing_combo_box.h"

using namespace quarnel::ui;

namespace {

class FakeFrameDataCenter : public FrameDataCenter {
 public:
  int RefreshDevices(int) override { return 0; }
  int RefreshUsers() override { return 0; }
  void CheckLowMaterial() override {}
  void Shutdown() override {}
};

class FakeTabHostDataCenter : public ViewStripDataCenter {
 public:
  int refreshResult = 1;
  QStringList tankNumbers;
  QStringList calls;

  int RefreshDevices(int reset) override {
    calls << QStringLiteral("RefreshDevices(%1)").arg(reset);
    return refreshResult;
  }
  QStringList DeviceTankNumbers() const override { return tankNumbers; }
  void SetMapSearchText(const QString& text) override { calls << QStringLiteral("SetMapSearchText(%1)").arg(text); }
  void LocateTank(const QString& tankNo) override { calls << QStringLiteral("LocateTank(%1)").arg(tankNo); }
  void PostNotification(int message) override {
    calls << QStringLiteral("PostNotification(0x%1)").arg(message, 0, 16);
  }
  void MiddlePaneChanged() override { calls << QStringLiteral("MiddlePaneChanged"); }
};

// A plain page named after the view it stands for.
QWidget* MakeView(int dialogId, QWidget* parent) {
  auto* view = new QWidget(parent);
  view->setObjectName(QStringLiteral("view:") + OperatorViewName(dialogId));
  return view;
}

// A main frame whose tab host is the real one and whose views are counted.
struct TabHostFixture {
  QTemporaryDir dir;
  QSettings settings{dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat};
  FakeFrameDataCenter frameDataCenter;
  FakeTabHostDataCenter dataCenter;
  QList<int> viewsMade;
  ViewStrip* tabHost = nullptr;
  std::unique_ptr<MainFrame> frame;

  TabHostFixture() {
    MainFrame::Rows rows;
    rows.makeTabHost = [this](MainFrame& f) {
      tabHost = new ViewStrip(f, dataCenter, [this](int dialogId, QWidget* parent) {
        viewsMade << dialogId;
        return MakeView(dialogId, parent);
      });
      return tabHost;
    };
    rows.makeFirstView = [](QWidget* parent) { return MakeView(view_ids::kMap, parent); };
    rows.makeStatusView = [](MainFrame&, int) { return new QWidget; };
    frame = std::make_unique<MainFrame>(frameDataCenter, settings, rows);
    frame->show();
  }

  void Press(int buttonId) { qobject_cast<QPushButton*>(tabHost->Control(buttonId))->click(); }
  bool Enabled(int id) const { return tabHost->Control(id)->isEnabled(); }
};

}  // namespace

class ViewStripTest : public QObject {
  Q_OBJECT
 private slots:
  void captionsAndHiddenButtons_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::newRow("1002") << 1002 << QStringLiteral("地图") << true;
    QTest::newRow("1007") << 1007 << QStringLiteral("设备管理") << true;
    QTest::newRow("1003") << 1003 << QStringLiteral("用户管理") << true;
    QTest::newRow("1006") << 1006 << QStringLiteral("打料统计") << true;
    QTest::newRow("1009") << 1009 << QStringLiteral("历史曲线") << true;
    QTest::newRow("1008") << 1008 << QStringLiteral("余量信息") << false;
    QTest::newRow("1001") << 1001 << QStringLiteral("实时统计") << false;
  }
  void captionsAndHiddenButtons() {
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    TabHostFixture f;
    QCOMPARE(f.tabHost->ViewButton(id)->text(), caption);
    QCOMPARE(f.tabHost->ViewButton(id)->isVisible(), visible);
  }

  void searchAndLocateEnabledOnlyWithTheMap_data() {
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("at start") << QList<int>{} << true;
    QTest::newRow("user list") << QList<int>{1003} << false;
    QTest::newRow("user list then map") << QList<int>{1003, 1002} << true;
    QTest::newRow("map then history") << QList<int>{1002, 1009} << false;
    QTest::newRow("dispensing then device list") << QList<int>{1006, 1007} << false;
  }
  void searchAndLocateEnabledOnlyWithTheMap() {
    QFETCH(QList<int>, presses);
    QFETCH(bool, enabled);
    TabHostFixture f;
    for (int id : presses) f.Press(id);
    QCOMPARE(f.Enabled(ViewStrip::kSearchButton), enabled);
    QCOMPARE(f.Enabled(ViewStrip::kLocateButton), enabled);
  }

  void viewSwitching_data() {
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QList<int>>("viewsMade");
    QTest::newRow("map first re-creates the map") << QList<int>{1002} << QList<int>{324};
    QTest::newRow("device list twice: made once") << QList<int>{1007, 1007} << QList<int>{360};
    QTest::newRow("each change makes a view") << QList<int>{1007, 1003, 1007} << QList<int>{360, 363, 360};
    QTest::newRow("history then dispensing") << QList<int>{1009, 1006} << QList<int>{312, 365};
  }
  void viewSwitching() {
    QFETCH(QList<int>, presses);
    QFETCH(QList<int>, viewsMade);
    TabHostFixture f;
    for (int id : presses) f.Press(id);
    QCOMPARE(f.viewsMade, viewsMade);
    QCOMPARE(f.dataCenter.calls.count(QStringLiteral("MiddlePaneChanged")), presses.size());
    QCOMPARE(f.frame->CurrentDialogId(), viewsMade.last());
  }

  void newViewFillsTheMiddleRowAtTheOldSize() {
    TabHostFixture f;
    const QSize before = f.frame->Splitter()->widget(1)->size();
    f.Press(ViewStrip::kUserButton);
    QWidget* middle = f.frame->Splitter()->MiddleView();
    QVERIFY(middle != nullptr);
    QCOMPARE(middle->objectName(), QStringLiteral("view:用户管理"));
    QCOMPARE(middle->size(), before);
  }

  void openingTheTankListRefillsItSorted() {
    TabHostFixture f;
    f.dataCenter.tankNumbers = {QStringLiteral("B2"), QString(), QStringLiteral("A1"), QStringLiteral("B2")};
    f.tabHost->TankList()->showPopup();
    QCOMPARE(f.dataCenter.calls.first(), QStringLiteral("RefreshDevices(0)"));
    QStringList items;
    for (int i = 0; i < f.tabHost->TankList()->count(); ++i) items << f.tabHost->TankList()->itemText(i);
    QCOMPARE(items, (QStringList{"A1", "B2", "B2"}));
  }

  void failedRefreshKeepsTheTankList() {
    TabHostFixture f;
    f.dataCenter.tankNumbers = {QStringLiteral("A1")};
    f.tabHost->TankList()->showPopup();
    f.tabHost->TankList()->hidePopup();
    f.dataCenter.refreshResult = 0;
    f.dataCenter.tankNumbers = {QStringLiteral("Z9")};
    f.tabHost->TankList()->showPopup();
    QCOMPARE(f.tabHost->TankList()->count(), 1);
    QCOMPARE(f.tabHost->TankList()->itemText(0), QStringLiteral("A1"));
  }

  void locateSendsTheChosenTankEvenWhenNoneIsChosen_data() {
    QTest::addColumn<QStringList>("tanks");
    QTest::addColumn<QString>("located");
    QTest::newRow("nothing chosen") << QStringList{} << QString();
    QTest::newRow("first tank") << QStringList{"C3", "A1"} << QStringLiteral("A1");
  }
  void locateSendsTheChosenTankEvenWhenNoneIsChosen() {
    QFETCH(QStringList, tanks);
    QFETCH(QString, located);
    TabHostFixture f;
    f.dataCenter.tankNumbers = tanks;
    f.tabHost->TankList()->showPopup();
    f.tabHost->TankList()->hidePopup();
    f.dataCenter.calls.clear();
    f.Press(ViewStrip::kLocateButton);
    QCOMPARE(f.dataCenter.calls,
             (QStringList{QStringLiteral("LocateTank(%1)").arg(located), QStringLiteral("PostNotification(0x1425)")}));
  }

  void searchSetsTheTextThenPosts() {
    TabHostFixture f;
    f.tabHost->SearchEdit()->setText(QStringLiteral("天安门"));
    f.Press(ViewStrip::kSearchButton);
    QCOMPARE(f.dataCenter.calls,
             (QStringList{QStringLiteral("SetMapSearchText(天安门)"), QStringLiteral("PostNotification(0x1423)")}));
  }
};

QTEST_MAIN(ViewStripTest)
#include "view_strip_test.moc"

