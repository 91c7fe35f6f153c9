// The device and user views against the real link library and the real
// data server with its demo world on loopback: a device edit, a user added
// and deleted, a password change and the login with the new password.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <mutex>

#include "core/api/client_core.h"
#include "ui/model/core.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_proxy.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/tests/demo_login.h"
#include "ui/views/user_list/password_changed_prompt.h"
#include "ui/views/user_list/password_dialog.h"
#include "ui/views/user_list/user_edit_dialog.h"
#include "ui/views/user_list/user_list_model.h"
#include "ui/views/user_list/user_list_view.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/transfer_lists.h"

using namespace quarnel::ui;

using views_testing::DemoLogin;

namespace {

constexpr int kWaitMs = 20000;

class AlwaysOk : public OperatorPrompts {
 public:
  QStringList told;
  void Tell(QWidget*, const QString& text) override { told << text; }
  bool Confirm(QWidget*, const QString&) override { return true; }
};

// Logged in with the threads running and every device's information there.
bool LogInAndSettle(DemoLogin& demo) {
  if (!demo.Start() || !demo.WaitForDevices()) return false;
  demo.client->UpdateSettings([](quarnel::ClientSettings& s) { s.password = "demo1234"; });
  return true;
}

// Every status line the core reports, for the failure messages.
QByteArray StatusText(const QStringList& lines) { return lines.join(QLatin1Char(' ')).toUtf8(); }

int RowOfName(const UserListView& view, const QString& name) {
  for (int r = 0; r < view.RowCount(); ++r)
    if (view.Model()->NameAt(r) == name) return r;
  return -1;
}

}  // namespace

class DeviceUserLoopbackTest : public QObject {
  Q_OBJECT
 private slots:
  void anEditedCompanyComesBackIntoTheList() {
    DemoLogin demo;
    QVERIFY(LogInAndSettle(demo));
    Core& core = *demo.core;
    const QString company = QStringLiteral("测试砂浆有限公司");
    QString editedTank;
    DeviceListView view(core, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<DeviceEditDialog&>(d);
      editedTank = editor.TankNoEdit()->text();
      editor.CompanyNameEdit()->setText(company);
      editor.SaveButton()->click();
      return d.result();
    });
    QTRY_VERIFY_WITH_TIMEOUT(view.RowCount() == static_cast<int>(core.Devices()->rows.size()), kWaitMs);
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));
    view.List()->setCurrentIndex(view.Proxy()->index(3, 0));
    view.EditMarkedDevice();
    QVERIFY(!editedTank.isEmpty());
    // The server confirms, the core asks for the device information again
    // and publishes it; the list shows it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const quarnel::DeviceRow& d : view.Model()->Snapshot()->rows)
            if (QString::fromStdString(d.tankNo) == editedTank) return QString::fromStdString(d.companyName) == company;
          return false;
        }(),
        kWaitMs);
  }

  void aUserIsAddedWithTwoDevicesAndDeleted() {
    DemoLogin demo;
    QVERIFY(LogInAndSettle(demo));
    Core& core = *demo.core;
    QStringList lines;
    connect(&core, &Core::statusLine, this, [&lines](const StatusLine& line) { lines << line.text; });
    // One user query, then the periodic refresh as the main window's clock
    // makes them: a query asked for before the user table arrived starts
    // with a refresh once the table is there.
    core.StartUserQuery();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          if (core.Users()->revision > 0) return true;
          core.PeriodicRefresh();
          return false;
        }(),
        kWaitMs);
    AlwaysOk prompts;
    UserListView view(core, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      editor.UserNameEdit()->setText("e2euser");
      editor.PasswordEdit()->setText("pass1234");
      editor.PasswordAgainEdit()->setText("pass1234");
      editor.CompanyNameEdit()->setText(QStringLiteral("北京测试用户有限公司"));
      for (int i = 0; i < 2; ++i) {
        editor.Lists().Right()->setCurrentIndex(editor.Lists().Right()->model()->index(0, 0));
        editor.AssignButton()->click();
      }
      editor.OkButton()->click();
      return d.result();
    }, &prompts);
    QVERIFY(view.MayManageUsers());
    QVERIFY(view.RowCount() >= 3);
    view.AddUser();
    QTRY_VERIFY2_WITH_TIMEOUT(RowOfName(view, "e2euser") >= 0, StatusText(lines).constData(), kWaitMs);
    const int row = RowOfName(view, "e2euser");
    QCOMPARE(view.Model()->index(row, 5).data().toString(), QStringLiteral("2"));
    QCOMPARE(view.Model()->index(row, 2).data().toString(), QStringLiteral("北京测试用户有限公司"));

    view.Model()->setData(view.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    view.DeleteButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(RowOfName(view, "e2euser") < 0, kWaitMs);
    QVERIFY(prompts.told.isEmpty());
  }

  void aChangedPasswordIsConfirmedAndLogsIn() {
    DemoLogin demo;
    QVERIFY(LogInAndSettle(demo));
    QStringList shown;
    RegisterPasswordChangedPrompt(*demo.client, this, [&](const QString& text) { shown << text; });
    AlwaysOk prompts;
    PasswordDialog dialog(*demo.core, prompts);
    dialog.OldPasswordEdit()->setText("demo1234");
    dialog.NewPasswordEdit()->setText("fresh9876");
    dialog.NewPasswordAgainEdit()->setText("fresh9876");
    dialog.OkButton()->click();
    QVERIFY(prompts.told.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{"密码设置成功！\r\n请退出软件重新登录！"}, kWaitMs);
    QCOMPARE(QString::fromStdString(demo.client->Settings().password), QStringLiteral("fresh9876"));

    QVERIFY(demo.StartAgain("demo", "fresh9876"));
    QTRY_VERIFY_WITH_TIMEOUT(demo.client->SessionLoggedIn(), kWaitMs);
  }
};

QTEST_MAIN(DeviceUserLoopbackTest)
#include "device_user_loopback_test.moc"

