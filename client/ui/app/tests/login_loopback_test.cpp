// The login dialog against the real link library and the real data server
// on loopback (answering, refusing or silent), and against a library that
// cannot be loaded: each failure names its reason. The dialog's own 100 ms
// timer drives the rounds, so these take up to 3 s each.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/api/client_core.h"
#include "ui/app/core_login_link.h"
#include "ui/app/login_dialog.h"
#include "ui/app/login_failure.h"
#include "server_process.h"

using namespace quarnel::ui;

namespace {

// The real link, with a record of the calls that start and end a session.
class RecordingLink : public CoreLoginLink {
 public:
  using CoreLoginLink::CoreLoginLink;
  int starts = 0;
  int terminates = 0;
  bool Start(const QString& user, const QString& password) override {
    ++starts;
    return CoreLoginLink::Start(user, password);
  }
  void Terminate() override {
    ++terminates;
    CoreLoginLink::Terminate();
  }
};

struct LoginSetup {
  QTemporaryDir dir;
  QString previousDir = QDir::currentPath();
  std::unique_ptr<sandrel::testing::ServerProcess> server;
  std::unique_ptr<quarnel::ClientCore> client;
  std::unique_ptr<RecordingLink> services;
  QStringList failures;
  std::unique_ptr<LoginDialog> dialog;

  // With withServer the demo server is started (with serverOptions added);
  // the settings name it.
  bool Create(const std::string& libraryPath, bool withServer, const std::string& password,
              const std::vector<std::string>& serverOptions = {}) {
    QDir::setCurrent(dir.path());  // the link's cache files land here
    int port = 9;
    if (withServer) {
      const std::string db = dir.filePath(QStringLiteral("server.db")).toStdString();
      std::vector<std::string> args{"--db", db, "--seed-demo", "--no-simulate"};
      args.insert(args.end(), serverOptions.begin(), serverOptions.end());
      server = std::make_unique<sandrel::testing::ServerProcess>(SERVER_BINARY, args, dir.path().toStdString());
      if (!server->Started()) return false;
      port = server->DataPort();
    }
    quarnel::ClientCoreOptions options;
    options.libraryName = libraryPath;
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    quarnel::ClientSettings settings;
    settings.ip = "127.0.0.1";
    settings.port = std::to_string(port);
    settings.user = "demo";
    settings.password = password;
    if (!quarnel::WriteSettings(settings, options.settingsLocation)) return false;
    client = std::make_unique<quarnel::ClientCore>(options);
    services = std::make_unique<RecordingLink>(*client, QString::fromStdString(options.settingsLocation.iniPath));
    dialog = std::make_unique<LoginDialog>(*services, nullptr,
                                         [this](QWidget*, const QString& message) { failures << message; });
    dialog->show();
    return true;
  }

  // Presses OK and lets the dialog's timer run until the attempt ends.
  void Attempt() {
    dialog->OkButton()->click();
    QVERIFY(dialog->Waiting());
    QVERIFY(!dialog->OkButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Waiting(), 15000);
  }

  QString Endpoint() const { return QStringLiteral("127.0.0.1:%1").arg(server ? server->DataPort() : 9); }

  ~LoginSetup() {
    dialog.reset();
    services.reset();
    client.reset();
    if (server) server->Stop();
    QDir::setCurrent(previousDir);
  }
};

}  // namespace

class LoginLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void rightPasswordLogsInWithinTheThirtyRounds() {
    LoginSetup s;
    QVERIFY(s.Create(PELMARK_LIBRARY_PATH, true, "demo1234"));
    s.Attempt();
    QCOMPARE(s.dialog->result(), int(QDialog::Accepted));
    QVERIFY(s.dialog->RoundsDone() <= 30);
    QVERIFY(s.client->LoggedIn());
    QVERIFY(s.failures.isEmpty());
    QCOMPARE(s.services->terminates, 0);
  }

  void wrongPasswordShowsTheMessageAndTerminates() {
    LoginSetup s;
    QVERIFY(s.Create(PELMARK_LIBRARY_PATH, true, "wrong-password"));
    s.Attempt();
    QCOMPARE(s.failures, QStringList{QStringLiteral("登录失败！请再次确认IP地址、用户名、密码\n服务器拒绝了用户名或密码")});
    QCOMPARE(s.dialog->LastFailure().kind, LoginFailure::Kind::kCredentialsRefused);
    QCOMPARE(s.services->terminates, 1);
    QVERIFY(!s.client->LoggedIn());
    QVERIFY(s.dialog->isVisible());

    // The next attempt starts the link again with what the edits hold now.
    s.dialog->PasswordEdit()->setText(QStringLiteral("demo1234"));
    s.Attempt();
    QCOMPARE(s.services->starts, 2);
    QCOMPARE(s.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(s.client->Settings().password, std::string("demo1234"));
  }

  void silentServerIsNamedWithItsAddress() {
    LoginSetup s;
    QVERIFY(s.Create(PELMARK_LIBRARY_PATH, true, "demo1234", {"--silent"}));
    s.Attempt();
    QCOMPARE(s.dialog->RoundsDone(), 30);
    QCOMPARE(s.dialog->LastFailure().kind, LoginFailure::Kind::kNoAnswer);
    QCOMPARE(s.failures, QStringList{QStringLiteral("登录失败！请再次确认IP地址、用户名、密码\n服务器 %1 在3秒内没有应答")
                                         .arg(s.Endpoint())});
    QCOMPARE(s.services->terminates, 1);
  }

  void refusalWithAnotherCodeNamesTheCode() {
    LoginSetup s;
    QVERIFY(s.Create(PELMARK_LIBRARY_PATH, true, "demo1234", {"--refuse-login", "131"}));
    s.Attempt();
    QCOMPARE(s.dialog->LastFailure().kind, LoginFailure::Kind::kRefused);
    QCOMPARE(s.dialog->LastFailure().code, 0x83);
    QCOMPARE(s.failures, QStringList{QStringLiteral("登录失败！请再次确认IP地址、用户名、密码\n服务器拒绝登录（代码 0x83）")});
  }

  void missingLibraryFailsAfterAllThirtyRoundsWithTheLoadersReason() {
    LoginSetup s;
    QVERIFY(s.Create("/nonexistent/libpelmark.so", false, "demo1234"));
    QVERIFY(!s.services->Bound());
    s.Attempt();
    QCOMPARE(s.dialog->RoundsDone(), 30);
    QCOMPARE(s.dialog->LastFailure().kind, LoginFailure::Kind::kLibraryMissing);
    QVERIFY2(s.failures.value(0).startsWith(QStringLiteral("登录失败！请再次确认IP地址、用户名、密码\n无法加载通信库：")),
             qPrintable(s.failures.value(0)));
    QVERIFY2(s.failures.value(0).contains(QStringLiteral("/nonexistent/libpelmark.so")), qPrintable(s.failures.value(0)));
    QCOMPARE(s.services->starts, 0);
    QCOMPARE(s.services->terminates, 0);
  }
};

QTEST_MAIN(LoginLoopbackTest)
#include "login_loopback_test.moc"

