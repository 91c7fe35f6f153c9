// The alarms of the main window against the real link library and the real
// data server (its demo world has tanks at their alarm weight and one with a
// faulty reading): the status rows, the caption's count, and the count
// going down when the operator acknowledges an alarm.
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "core/api/client_core.h"
#include "server_process.h"
#include "ui/app/alarm_presenter.h"
#include "ui/app/core_jobs.h"
#include "ui/app/desktop_notice.h"
#include "ui/app/main_window.h"
#include "ui/model/core.h"
#include "ui/frame/alarm_caption.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_list.h"
#include "ui/widgets/row_colour_table.h"

using namespace quarnel::ui;

namespace {

// Reports no message support and drops every call, so the test shows nothing and makes no sound.
class SilentNotice : public DesktopNotice {
 public:
  bool CanShowMessages() override { return false; }
  void ShowMessage(const QString&, const QString&) override {}
  void Beep() override {}
};

// The number of unacknowledged alarm IDs in the status list's model, the condition the polling
// below waits on.
int AlarmRowsAwaiting(const StatusList& view) { return static_cast<int>(view.Model()->UnacknowledgedAlarmIds().size()); }

}  // namespace

class AlarmLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void acknowledgingAnAlarmLowersTheCaptionCount() {
    QTemporaryDir dir;
    const QString previousDir = QDir::currentPath();
    // previousDir is restored at the end; the temporary folder goes when dir leaves scope.
    QDir::setCurrent(dir.path());  // the link's cache files land here
    const std::string db = dir.filePath(QStringLiteral("server.db")).toStdString();
    // The server binary runs on a fresh database in the temporary folder, started with --seed-demo
    // and --no-simulate.
    sandrel::testing::ServerProcess server(SERVER_BINARY, {"--db", db, "--seed-demo", "--no-simulate"},
                                           dir.path().toStdString());
    // On failure the server's error output becomes the test's message.
    QVERIFY2(server.Started(), server.ErrorOutput().c_str());

    quarnel::ClientCoreOptions options;
    options.libraryName = PELMARK_LIBRARY_PATH;
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    quarnel::ClientSettings settings;
    settings.ip = "127.0.0.1";
    // The port is the one the started server reports; the settings are written before the
    // ClientCore is made from options naming this file.
    settings.port = std::to_string(server.DataPort());
    QVERIFY(quarnel::WriteSettings(settings, options.settingsLocation));
    auto client = std::make_unique<quarnel::ClientCore>(options);
    QVERIFY(client->StartSession("demo", "demo1234"));
    // Waits up to 10 s for the session to log in before marking it logged in.
    QTRY_VERIFY_WITH_TIMEOUT(client->SessionLoggedIn(), 10000);
    client->SetLoggedIn(true);

    auto core = std::make_unique<Core>(*client);
    CoreJobs jobs(*client);
    // The threads start only after Core and CoreJobs have been built around the client.
    client->StartThreads();
    QSettings frameSettings(dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat);
    MainWindow window = BuildMainWindow(*core, jobs, frameSettings, std::make_unique<SilentNotice>());
    window.frame->show();

    // The periodic job, faster than its 2 s, until two alarm rows are there.
    QTRY_VERIFY_WITH_TIMEOUT((window.frame->OnPeriodicRefresh(), AlarmRowsAwaiting(*window.statusList) >= 2), 30000);
    // The caption must match what CaptionWithAlarms makes from the client's own count.
    QTRY_COMPARE_WITH_TIMEOUT(window.frame->windowTitle(), CaptionWithAlarms(client->UnacknowledgedAlarms()), 5000);
    const int before = client->UnacknowledgedAlarms();
    QVERIFY(before >= 2);
    QVERIFY(window.frame->windowTitle().endsWith(QStringLiteral(" — %1 条未确认报警").arg(before)));

    const StatusListModel& model = *window.statusList->Model();
    int row = 0;
    while (!model.AwaitsAcknowledgement(row)) ++row;
    window.statusList->List()->selectRow(row);
    window.statusList->AcknowledgeAction()->trigger();
    // Checked right after trigger with no waiting, so the caption and the client's count must
    // change within the action itself.
    QCOMPARE(window.frame->windowTitle(), CaptionWithAlarms(before - 1));
    QCOMPARE(client->UnacknowledgedAlarms(), before - 1);
    // The row index still names the acknowledged alarm after the action.
    const qint64 acknowledged = model.AlarmIdOf(row);
    const auto alarms = client->Alarms();
    const auto it = std::find_if(alarms.begin(), alarms.end(), [&](const auto& a) { return a.id == acknowledged; });
    QVERIFY(it != alarms.end());
    // The acknowledging user is the one logged in above.
    QCOMPARE(QString::fromStdString(it->acknowledgedBy), QStringLiteral("demo"));

    window.frame->close();  // shuts the core down
    // The window goes before the Core, and the Core before the client it wraps.
    window.frame.reset();
    core.reset();
    client.reset();
    QDir::setCurrent(previousDir);
  }
};

// QTEST_MAIN makes the QApplication and runs each private slot as a test.
QTEST_MAIN(AlarmLoopbackTest)
#include "alarm_loopback_test.moc"

