#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QSettings>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/frame/application_look.h"
#include "ui/frame/frame_jobs.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/window_fit.h"
#include "ui/views/view_names.h"

using namespace quarnel::ui;

namespace {

class FakeJobs : public FrameJobs {
 public:
  QStringList calls;
  void StartDeviceQuery() override { calls << QStringLiteral("StartDeviceQuery"); }
  void StartUserQuery() override { calls << QStringLiteral("StartUserQuery"); }
  void PeriodicRefresh() override { calls << QStringLiteral("PeriodicRefresh"); }
  void Shutdown() override { calls << QStringLiteral("Shutdown"); }
};

MainFrame::Rows PlainRows() {
  return {[](MainFrame&) {
            auto* strip = new QWidget;
            strip->setMinimumHeight(30);
            return strip;
          },
          [](QWidget* parent) { return new QWidget(parent); }, [](MainFrame&) { return new QWidget; }};
}

// One frame with its fake jobs and a private settings file.
struct FrameFixture {
  QTemporaryDir dir;
  QSettings settings{dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat};
  FakeJobs jobs;
  std::unique_ptr<MainFrame> frame;

  void Create() { frame = std::make_unique<MainFrame>(jobs, settings, PlainRows()); }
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
  void captionAndNoMenuBar() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Sandrel客户端"));
    QVERIFY(f.frame->findChild<QMenuBar*>() == nullptr);
  }

  void windowOpensAtItsSizeWhereTheScreenAllows_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("client");
    const QMargins frame(4, 30, 4, 4);
    QTest::newRow("1440 x 900: the whole 1,300 x 800, centred")
        << QRect(0, 0, 1440, 860) << QRect(70, 43, 1300, 800);
    QTest::newRow("1366 x 768 with a panel: fits the free area")
        << QRect(0, 0, 1366, 728) << QRect(33, 30, 1300, 694);
    QTest::newRow("small and narrow: both shrink") << QRect(0, 0, 1024, 600) << QRect(4, 30, 1016, 566);
    QTest::newRow("a second screen to the right") << QRect(1920, 0, 1920, 1050) << QRect(2230, 138, 1300, 800);
  }
  void windowOpensAtItsSizeWhereTheScreenAllows() {
    QFETCH(QRect, available);
    QFETCH(QRect, client);
    const QRect placed = FittedWindowGeometry(QSize(1300, 800), QMargins(4, 30, 4, 4), available);
    QCOMPARE(placed, client);
    QVERIFY(available.contains(placed.marginsAdded(QMargins(4, 30, 4, 4))));
  }

  void windowCanBeResizedAndKeepsItsStateBetweenRuns() {
    FrameFixture f;
    f.Create();
    f.frame->ShowRestored();
    f.frame->resize(1000, 640);
    QCOMPARE(f.frame->size(), QSize(1000, 640));
    QVERIFY(f.frame->maximumSize().width() > 1300);
    const QList<int> rows = f.frame->Splitter()->sizes();
    f.frame->close();

    f.Create();
    f.frame->ShowRestored();
    QCOMPARE(f.frame->size(), QSize(1000, 640));
    QCOMPARE(f.frame->Splitter()->sizes(), rows);
  }

  void theOperatorViewTakesTheHeightTheOtherRowsLeave() {
    FrameFixture f;
    f.Create();
    f.frame->resize(1300, 800);
    f.frame->show();
    QList<int> sizes = f.frame->Splitter()->sizes();
    QCOMPARE(sizes[0], 30);
    QCOMPARE(sizes[2], MainFrame::kStatusHeight);
    f.frame->resize(1300, 640);
    QCoreApplication::processEvents();
    sizes = f.frame->Splitter()->sizes();
    QCOMPARE(sizes[0], 30);
    QCOMPARE(sizes[2], MainFrame::kStatusHeight);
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

  void linkStateShowsInTheStatusBarAndTheCaption() {
    FrameFixture f;
    f.Create();
    f.frame->SetUnacknowledgedAlarms(2);
    quarnel::LinkState link;
    link.server = "10.0.0.5:18000";
    f.frame->SetLink(link);
    QCOMPARE(f.frame->LinkStatus()->text(), QStringLiteral("服务器 10.0.0.5:18000    连接中"));
    const qint64 at = QDateTime(QDate(2026, 3, 1), QTime(8, 15, 2)).toSecsSinceEpoch();
    link.loggedIn = link.connected = true;
    link.tableTime = at;
    f.frame->SetLink(link);
    QCOMPARE(f.frame->LinkStatus()->text(), QStringLiteral("服务器 10.0.0.5:18000    已连接    设备数据 08:15:02"));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Sandrel客户端 — 2 条未确认报警"));

    link.loggedIn = link.connected = false;
    f.frame->SetLink(link);
    QCOMPARE(f.frame->LinkStatus()->text(), QStringLiteral("服务器 10.0.0.5:18000    连接中断    设备数据 08:15:02"));
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Sandrel客户端 — 2 条未确认报警（连接中断）"));
    f.frame->SetUnacknowledgedAlarms(0);
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Sandrel客户端（连接中断）"));

    // Logged in again, the table overdue: the tries are counted.
    link.loggedIn = true;
    link.tableOverdue = true;
    link.tableTries = 12;
    f.frame->SetLink(link);
    QCOMPARE(f.frame->LinkStatus()->text(),
             QStringLiteral("服务器 10.0.0.5:18000    连接中断    设备数据 08:15:02    设备列表尚未收到，正在重试（第 12 次）"));
    link.connected = true;
    link.tableOverdue = false;
    f.frame->SetLink(link);
    QCOMPARE(f.frame->windowTitle(), QStringLiteral("Sandrel客户端"));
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
    QTest::addColumn<int>("job");
    QTest::addColumn<int>("intervalMs");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("stillRunning");
    QTest::newRow("after 1 s, once: the device query") << 0 << 1000 << QStringList{"StartDeviceQuery"} << false;
    QTest::newRow("after 3 s, once: the user query") << 1 << 3000 << QStringList{"StartUserQuery"} << false;
    QTest::newRow("every 2 s: refresh and alarm scan") << 2 << 2000 << QStringList{"PeriodicRefresh"} << true;
  }
  void timerJobs() {
    QFETCH(int, job);
    QFETCH(int, intervalMs);
    QFETCH(QStringList, calls);
    QFETCH(bool, stillRunning);
    FrameFixture f;
    f.Create();
    const QTimer* timers[] = {&f.frame->FirstDeviceRefreshTimer(), &f.frame->FirstUserRefreshTimer(),
                              &f.frame->PeriodicRefreshTimer()};
    const QTimer& timer = *timers[job];
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), intervalMs);
    QCOMPARE(timer.isSingleShot(), !stillRunning);
    void (MainFrame::*jobs[])() = {&MainFrame::OnFirstDeviceRefresh, &MainFrame::OnFirstUserRefresh,
                                   &MainFrame::OnPeriodicRefresh};
    (f.frame.get()->*jobs[job])();
    QCOMPARE(f.jobs.calls, calls);
  }

  void closingShutsTheCoreDownOnceAndStopsTheJobs() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    f.frame->close();
    f.frame->close();
    QCOMPARE(f.jobs.calls, QStringList{"Shutdown"});
    QVERIFY(!f.frame->FirstDeviceRefreshTimer().isActive());
    QVERIFY(!f.frame->FirstUserRefreshTimer().isActive());
    QVERIFY(!f.frame->PeriodicRefreshTimer().isActive());
    f.frame->OnPeriodicRefresh();
    QCOMPARE(f.jobs.calls, QStringList{"Shutdown"});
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

  void aKeptViewIsHiddenAndHandedBackNotDestroyed() {
    FrameFixture f;
    f.Create();
    f.frame->show();
    MainSplitter* splitter = f.frame->Splitter();
    QPointer<QWidget> kept = new QWidget;
    kept->setProperty(kKeptViewProperty, 324);
    splitter->ReplaceView([&kept](QWidget*) { return kept.data(); }, QSize(1300, 535));
    QVERIFY(kept->isVisible());
    splitter->ReplaceView([](QWidget* parent) { return new QWidget(parent); }, QSize(1300, 535));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kept.isNull());
    QVERIFY(!kept->isVisible());
    QCOMPARE(splitter->count(), 3);
    QCOMPARE(splitter->indexOf(kept), -1);
    QVERIFY(splitter->TakeKeptView(310) == nullptr);
    QWidget* back = splitter->TakeKeptView(324);
    QCOMPARE(back, kept.data());
    QVERIFY(splitter->TakeKeptView(324) == nullptr);
    splitter->ReplaceView([back](QWidget*) { return back; }, QSize(1300, 535));
    QCOMPARE(splitter->widget(1), back);
    QVERIFY(back->isVisible());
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

