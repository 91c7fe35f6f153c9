#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/app/login_dlg.h"
#include "ui/app/login_link.h"

namespace {

class FakeLink : public LoginLink {
 public:
  bool bound = true;
  int loginAtRound = -1;  // IsLogin answers yes from this call on; -1 never
  int isLoginCalls = 0;
  QStringList calls;

  bool Bound() const override { return bound; }
  void Start(const QString& user, const QString& password) override {
    calls << QStringLiteral("Start(%1,%2)").arg(user, password);
  }
  bool IsLogin() const override {
    auto* self = const_cast<FakeLink*>(this);
    ++self->isLoginCalls;
    return loginAtRound > 0 && isLoginCalls >= loginAtRound;
  }
  void Terminate() override { calls << QStringLiteral("Terminate"); }
  void SetLoggedIn(bool in) override { calls << QStringLiteral("SetLoggedIn(%1)").arg(in); }
  QString SavedUserName() const override { return QStringLiteral("demo"); }
  QString SavedPassword() const override { return QStringLiteral("pw"); }
  void SaveCredentials(const QString& user, const QString& password) override {
    calls << QStringLiteral("Save(%1,%2)").arg(user, password);
  }
  QString ServerAddressText() const override { return QStringLiteral("127.0.0.1"); }
};

struct LoginFixture {
  FakeLink link;
  QStringList failures;
  CLoginDlg dialog{link, nullptr, [this](QWidget*, const QString& message) { failures << message; }};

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

class LoginDlgTest : public QObject {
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
    QCOMPARE(f.failures, QStringList{CLoginDlg::FailureMessage()});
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

QTEST_MAIN(LoginDlgTest)
#include "login_dlg_test.moc"
