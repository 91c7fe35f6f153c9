#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/frame/application_look.h"
#include "ui/frame/frame_data_center.h"
#include "ui/frame/main_frame.h"

using namespace quarnel::ui;

namespace {

class FakeDataCenter : public FrameDataCenter {
 public:
  int refreshResult = 1;
  QStringList calls;

  int RefreshDevices(int reset) override {
    calls << QStringLiteral("RefreshDevices(%1)").arg(reset);
    return refreshResult;
  }
  int RefreshUsers() override {
    calls << QStringLiteral("RefreshUsers");
    return 1;
  }
  void CheckLowMaterial() override { calls << QStringLiteral("CheckLowMaterial"); }
  void Shutdown() override { calls << QStringLiteral("Shutdown"); }
};

MainFrame::Rows PlainRows() {
  return {[](MainFrame&) { return new QWidget; }, [](QWidget* parent) { return new QWidget(parent); },
          [](MainFrame&, int) { return new QWidget; }};
}

// One frame with its fake data center and a private settings file.
struct FrameFixture {
  QTemporaryDir dir;
  QSettings settings{dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat};
  FakeDataCenter dataCenter;
  std::unique_ptr<MainFrame> frame;

  void Create() { frame = std::make_unique<MainFrame>(dataCenter, settings, PlainRows()); }
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Drags a splitter bar: press on it, then move to the given splitter y.
void DragHandle(MainSplitter* splitter, int handleIndex, int toY) {
  QSplitterHandle* handle = splitter->handle(handleIndex);
  const QPoint grab(handle->width() / 2, handle->height() / 2);
  SendMouse(handle, QEvent::MouseButtonPress, grab, Qt::LeftButton);
  const QPoint target = handle->mapFrom(splitter, QPoint(grab.x(), toY));
  SendMouse(handle, QEvent::MouseMove, target, Qt::LeftButton);
  SendMouse(handle, QEvent::MouseButtonRelease, target, Qt::NoButton);
}

}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void captionSizeAndNoMenuBar() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Sandrel客户端"));
    QVERIFY(f.frame->findChild<QMenuBar*>() == nullptr);
    QCOMPARE(f.frame->size(), QSize(1300, 800));
    f.frame->resize(900, 500);
    QCOMPARE(f.frame->size(), QSize(1300, 800));
    f.frame->showMaximized();
    QCOMPARE(f.frame->size(), QSize(1300, 800));
  }

  void captionCountsTheAlarmsAwaitingAcknowledgement_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << 0 << QStringLiteral("Sandrel客户端");
    QTest::newRow("one") << 1 << QStringLiteral("Sandrel客户端 — 1 条未确认报警");
    QTest::newRow("three") << 3 << QStringLiteral("Sandrel客户端 — 3 条未确认报警");
    QTest::newRow("negative") << -2 << QStringLiteral("Sandrel客户端");
  }
  void captionCountsTheAlarmsAwaitingAcknowledgement() {
    QFETCH(int, count);
    QFETCH(QString, caption);
    FrameFixture f;
    f.Create();
    f.frame->SetUnacknowledgedAlarms(5);
    f.frame->SetUnacknowledgedAlarms(count);
    QCOMPARE(f.frame->windowTitle(), caption);
  }

  void threeRowsWithTheTabHostThirtyHigh() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    const QList<int> sizes = f.frame->Splitter()->sizes();
    QCOMPARE(sizes.size(), 3);
    QCOMPARE(sizes[0], 30);
    QCOMPARE(sizes[1], 535);
  }

  void upperBarDragsOnlyWithinTheTop150Pixels() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    MainSplitter* splitter = f.frame->Splitter();
    DragHandle(splitter, 1, 120);
    const QList<int> within = splitter->sizes();
    QVERIFY2(within[0] > 100 && within[0] <= 120, qPrintable(QString::number(within[0])));
    DragHandle(splitter, 1, 400);
    QCOMPARE(splitter->sizes(), within);
  }

  void lowerBarDoesNotMove() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    MainSplitter* splitter = f.frame->Splitter();
    const QList<int> before = splitter->sizes();
    DragHandle(splitter, 2, 100);
    QCOMPARE(splitter->sizes(), before);
  }

  void timerJobs_data() {
    QTest::addColumn<int>("timer");
    QTest::addColumn<int>("refreshResult");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("stillRunning");
    QTest::newRow("1003 first device refresh, once") << 1003 << 1 << QStringList{"RefreshDevices(1)"} << false;
    QTest::newRow("1004 first user refresh, once") << 1004 << 1 << QStringList{"RefreshUsers"} << false;
    QTest::newRow("1005 refresh succeeded: scan") << 1005 << 1 << QStringList{"RefreshDevices(0)", "CheckLowMaterial"}
                                                  << true;
    QTest::newRow("1005 link not ready: no scan") << 1005 << 0 << QStringList{"RefreshDevices(0)"} << true;
  }
  void timerJobs() {
    QFETCH(int, timer);
    QFETCH(int, refreshResult);
    QFETCH(QStringList, calls);
    QFETCH(bool, stillRunning);
    FrameFixture f;
    f.dataCenter.refreshResult = refreshResult;
    f.Create();
    QVERIFY(f.frame->TimerActive(timer));
    f.frame->OnTimer(timer);
    QCOMPARE(f.dataCenter.calls, calls);
    QCOMPARE(f.frame->TimerActive(timer), stillRunning);
  }

  void closingShutsTheDataCenterDownOnceAndStopsTheJobs() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    f.frame->close();
    f.frame->close();
    QCOMPARE(f.dataCenter.calls, QStringList{"Shutdown"});
    for (int timer : {1003, 1004, 1005}) QVERIFY(!f.frame->TimerActive(timer));
    f.frame->OnTimer(1005);
    QCOMPARE(f.dataCenter.calls, QStringList{"Shutdown"});
  }

  void applicationLookIsReadAndWrittenBack_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("applied");
    QTest::newRow("absent: default") << QVariant() << 214;
    QTest::newRow("dark") << QVariant(216) << 216;
    QTest::newRow("unknown value kept") << QVariant(999) << 999;
  }
  void applicationLookIsReadAndWrittenBack() {
    QFETCH(QVariant, stored);
    QFETCH(int, applied);
    FrameFixture f;
    if (stored.isValid()) f.settings.setValue(QStringLiteral("ApplicationLook"), stored);
    f.Create();
    QCOMPARE(f.frame->ApplicationLook(), applied);
    QSettings reread(f.settings.fileName(), QSettings::IniFormat);
    QCOMPARE(reread.value(QStringLiteral("ApplicationLook")).toInt(), applied);
    QCOMPARE(QApplication::palette().color(QPalette::Window), LookStyleOf(applied).palette.color(QPalette::Window));
  }

  void looksDiffer() {
    QVERIFY(LookStyleOf(216).palette.color(QPalette::Window).lightness() < 100);
    QVERIFY(LookStyleOf(214).palette.color(QPalette::Window).lightness() > 200);
    QCOMPARE(LookStyleOf(999).palette.color(QPalette::Window), LookStyleOf(215).palette.color(QPalette::Window));
  }

  void replaceViewSwapsOnlyTheMiddleRow() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    MainSplitter* splitter = f.frame->Splitter();
    QWidget* top = splitter->widget(0);
    QWidget* bottom = splitter->widget(2);
    QPointer<QWidget> old = splitter->MiddleView();
    QWidget* made = nullptr;
    QCOMPARE(splitter->ReplaceView([&made](QWidget* parent) { return made = new QWidget(parent); }, QSize(1300, 535)),
             1);
    QCOMPARE(splitter->MiddleView(), made);
    QCOMPARE(splitter->widget(1), made);
    QCOMPARE(splitter->widget(0), top);
    QCOMPARE(splitter->widget(2), bottom);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
  }

  void viewThatCannotBeMadeLeavesTheRowEmpty() {
    FrameFixture f;
    f.Create();
    MainSplitter* splitter = f.frame->Splitter();
    QCOMPARE(splitter->ReplaceView([](QWidget*) { return nullptr; }, QSize(1300, 535)), 1);
    QVERIFY(splitter->MiddleView() == nullptr);
    QCOMPARE(splitter->count(), 3);
  }
};

QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"

