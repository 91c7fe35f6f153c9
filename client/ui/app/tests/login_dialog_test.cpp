#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/app/login_dialog.h"
#include "ui/app/login_failure.h"
#include "ui/app/login_link.h"

using namespace quarnel::ui;

namespace {

class FakeLink : public LoginLink {
 public:
  bool bound = true;
  bool startAccepted = true;
  bool serverConfigured = true;
  int loginResult = 0;
  int loginAtRound = -1;  // IsLogin answers yes from this call on; -1 never
  int isLoginCalls = 0;
  QStringList calls;

  bool Bound() const override { return bound; }
  QString LoadError() const override { return bound ? QString() : QStringLiteral("libpelmark.so: not found"); }
  bool Start(const QString& user, const QString& password) override {
    calls << QStringLiteral("Start(%1,%2)").arg(user, password);
    return startAccepted;
  }
  int LoginResult() const override { return loginResult; }
  bool IsLogin() const override {
    auto* self = const_cast<FakeLink*>(this);
    ++self->isLoginCalls;
    return loginAtRound > 0 && isLoginCalls >= loginAtRound;
  }
  void Terminate() override {
    calls << QStringLiteral("Terminate");
    loginResult = 0;  // as the library clears it
  }
  void SetLoggedIn(bool in) override { calls << QStringLiteral("SetLoggedIn(%1)").arg(in); }
  QString SavedUserName() const override { return QStringLiteral("demo"); }
  QString SavedPassword() const override { return QStringLiteral("pw"); }
  void SaveCredentials(const QString& user, const QString& password) override {
    calls << QStringLiteral("Save(%1,%2)").arg(user, password);
  }
  QString ServerAddressText() const override { return QStringLiteral("127.0.0.1"); }
  QString ServerEndpointText() const override { return QStringLiteral("127.0.0.1:18000"); }
  bool ServerConfigured() const override { return serverConfigured; }
  QString SettingsPath() const override { return QStringLiteral("/home/li/.config/quarnel/config.ini"); }
};

struct LoginFixture {
  FakeLink link;
  QStringList failures;
  LoginDialog dialog{link, nullptr, [this](QWidget*, const QString& message) { failures << message; }};

  void PressOk() { dialog.OkButton()->click(); }
  // Runs the polling rounds by hand; stops early when the wait ends.
  int Rounds(int count) {
    int done = 0;
    while (done < count && dialog.Waiting()) {
      dialog.PollRound();
      ++done;
    }
    return done;
  }
};

}  // namespace

class LoginDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithTheSavedCredentialsAndHiddenServer() {
    LoginFixture f;
    QCOMPARE(f.dialog.UserNameEdit()->text(), QStringLiteral("demo"));
    QCOMPARE(f.dialog.PasswordEdit()->text(), QStringLiteral("pw"));
    QCOMPARE(f.dialog.PasswordEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(f.dialog.ServerAddressEdit()->text(), QStringLiteral("127.0.0.1"));
    f.dialog.show();
    QVERIFY(!f.dialog.ServerAddressEdit()->isVisible());
    QVERIFY(f.dialog.OkButton()->isDefault());
  }

  void loginWithinThirtyRoundsSucceeds_data() {
    QTest::addColumn<int>("loginAtRound");
    QTest::newRow("first round") << 1;
    QTest::newRow("last round") << 30;
  }
  void loginWithinThirtyRoundsSucceeds() {
    QFETCH(int, loginAtRound);
    LoginFixture f;
    f.link.loginAtRound = loginAtRound;
    f.dialog.UserNameEdit()->setText(QStringLiteral("用户甲"));
    f.PressOk();
    QCOMPARE(f.Rounds(100), loginAtRound);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.link.calls, (QStringList{"Save(用户甲,pw)", "Start(用户甲,pw)", "SetLoggedIn(1)"}));
    QVERIFY(f.failures.isEmpty());
  }

  void noLoginWithinThirtyRoundsFailsAndTerminates_data() {
    QTest::addColumn<int>("loginAtRound");
    QTest::newRow("never") << -1;
    QTest::newRow("just too late") << 32;
  }
  void noLoginWithinThirtyRoundsFailsAndTerminates() {
    QFETCH(int, loginAtRound);
    LoginFixture f;
    f.link.loginAtRound = loginAtRound;
    f.dialog.show();
    f.PressOk();
    QCOMPARE(f.Rounds(29), 29);
    QVERIFY(f.failures.isEmpty());
    QCOMPARE(f.Rounds(100), 1);
    QCOMPARE(f.failures, QStringList{LoginDialog::FailureMessage() + QStringLiteral("\n服务器 127.0.0.1:18000 在3秒内没有应答")});
    QCOMPARE(f.link.calls, (QStringList{"Save(demo,pw)", "Start(demo,pw)", "SetLoggedIn(0)", "Terminate"}));
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.dialog.OkButton()->isEnabled());
  }

  void missingLibraryWaitsTheFullTimeWithoutStartOrTerminate() {
    LoginFixture f;
    f.link.bound = false;
    f.PressOk();
    QCOMPARE(f.Rounds(100), 30);
    QCOMPARE(f.failures.size(), 1);
    QCOMPARE(f.link.calls, (QStringList{"Save(demo,pw)", "SetLoggedIn(0)"}));
  }

  // The reason is read from the link before Terminate clears it.
  void failureNamesItsReason_data() {
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("serverConfigured");
    QTest::addColumn<bool>("startAccepted");
    QTest::addColumn<int>("loginResult");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    using Kind = LoginFailure::Kind;
    QTest::newRow("library missing") << false << true << true << 0 << int(Kind::kLibraryMissing)
                                     << QStringLiteral("无法加载通信库：libpelmark.so: not found");
    QTest::newRow("no server") << true << false << false << 0 << int(Kind::kNoServer)
                               << QStringLiteral("没有设置服务器地址：请在 /home/li/.config/quarnel/config.ini 中填写 ip 和 port");
    QTest::newRow("start refused") << true << true << false << 0 << int(Kind::kStartRefused)
                                   << QStringLiteral("用户名和密码须为4到15个字符");
    QTest::newRow("no answer") << true << true << true << 0 << int(Kind::kNoAnswer)
                               << QStringLiteral("服务器 127.0.0.1:18000 在3秒内没有应答");
    QTest::newRow("credentials refused") << true << true << true << 3 << int(Kind::kCredentialsRefused)
                                         << QStringLiteral("服务器拒绝了用户名或密码");
    QTest::newRow("other code") << true << true << true << 0x83 << int(Kind::kRefused)
                                << QStringLiteral("服务器拒绝登录（代码 0x83）");
  }
  void failureNamesItsReason() {
    QFETCH(bool, bound);
    QFETCH(bool, serverConfigured);
    QFETCH(bool, startAccepted);
    QFETCH(int, loginResult);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    LoginFixture f;
    f.link.bound = bound;
    f.link.serverConfigured = serverConfigured;
    f.link.startAccepted = startAccepted;
    f.link.loginResult = loginResult;
    f.PressOk();
    QCOMPARE(f.Rounds(100), 30);
    QCOMPARE(int(f.dialog.LastFailure().kind), kind);
    QCOMPARE(f.failures, QStringList{LoginDialog::FailureMessage() + QLatin1Char('\n') + reason});
  }

  void logLinesNameTheServerAndTheCode() {
    LoginFailure refused{LoginFailure::Kind::kRefused, QStringLiteral("10.0.0.5:18000"), 0x83, {}};
    QCOMPARE(LoginFailureLogLine(refused), QStringLiteral("the server at 10.0.0.5:18000 refused the login with code 0x83"));
    LoginFailure silent{LoginFailure::Kind::kNoAnswer, QStringLiteral("10.0.0.5:18000"), 0, {}};
    QCOMPARE(LoginFailureLogLine(silent), QStringLiteral("the server at 10.0.0.5:18000 did not answer within 3 s"));
  }

  void buttonsAreDisabledAndEscapeIgnoredWhileWaiting() {
    LoginFixture f;
    f.dialog.show();
    f.PressOk();
    QVERIFY(!f.dialog.OkButton()->isEnabled());
    QVERIFY(!f.dialog.CancelButton()->isEnabled());
    f.dialog.reject();
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.dialog.Waiting());
  }

  void secondAttemptStartsAgainWithTheNewTexts() {
    LoginFixture f;
    f.PressOk();
    f.Rounds(100);
    f.link.calls.clear();
    f.link.isLoginCalls = 0;
    f.link.loginAtRound = 2;
    f.dialog.PasswordEdit()->setText(QStringLiteral("right"));
    f.PressOk();
    QCOMPARE(f.Rounds(100), 2);
    QCOMPARE(f.link.calls, (QStringList{"Save(demo,right)", "Start(demo,right)", "SetLoggedIn(1)"}));
  }

  void cancelRejectsWithoutSavingAnything() {
    LoginFixture f;
    f.dialog.show();
    f.dialog.UserNameEdit()->setText(QStringLiteral("lost"));
    f.dialog.CancelButton()->click();
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(f.link.calls.isEmpty());
  }

  void waitIsDrivenByAHundredMillisecondTimer() {
    LoginFixture f;
    f.link.loginAtRound = 2;
    f.dialog.show();
    f.PressOk();
    // The dialog keeps processing events while it waits: the rounds come from its timer.
    QTRY_COMPARE_WITH_TIMEOUT(f.dialog.result(), int(QDialog::Accepted), 10000);
  }
};

QTEST_MAIN(LoginDialogTest)
#include "login_dialog_test.moc"

