// The device and user views against the real link library and the real
// data server with its demo world on loopback: a device edit, a user added
// and deleted, a password change and the login with the new password.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <mutex>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/tests/demo_login.h"
#include "ui/views/user_list/password_dialog.h"
#include "ui/views/user_list/user_list_view.h"
#include "ui/views/user_list/password_changed_prompt.h"
#include "ui/views/user_list/user_list_model.h"
#include "ui/views/user_list/user_edit_dialog.h"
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

// Logged in with the threads running and the device list complete.
bool LogInAndSettle(DemoLogin& demo) {
  if (!demo.Start()) return false;
  quarnel::DataCenter& dc = *demo.dataCenter;
  QElapsedTimer waited;
  waited.start();
  while (!dc.LinkLoggedIn() && waited.elapsed() < kWaitMs) QTest::qWait(50);
  if (!dc.LinkLoggedIn()) return false;
  dc.SetLoggedIn(true);
  dc.UpdateSettings([](quarnel::ClientSettings& s) { s.password = "demo1234"; });
  dc.StartThreads();
  int previous = -1;
  while (waited.elapsed() < kWaitMs) {
    if (dc.RefreshDevices(0) == 1) {
      const int now = static_cast<int>(dc.Devices().size());
      if (now > 0 && now == previous) return true;
      previous = now;
    }
    QTest::qWait(300);
  }
  return false;
}

// Every status line and notification the data center posts, for the
// failure messages.
class PostedLog : public quarnel::INotificationReceiver {
 public:
  void OnNotification(const quarnel::Notification& n) override {
    std::lock_guard<std::mutex> hold(lock_);
    text_ += n.message == quarnel::NOTIFY_STATUS ? n.statusText + " " : QString::number(n.message, 16).toStdString() + " ";
  }
  QByteArray Text() const {
    std::lock_guard<std::mutex> hold(lock_);
    return QByteArray::fromStdString(text_);
  }

 private:
  mutable std::mutex lock_;
  std::string text_;
};

std::shared_ptr<PostedLog> LogPosted(quarnel::DataCenter& dc) {
  auto log = std::make_shared<PostedLog>();
  dc.Panes().Register(quarnel::PaneRegistry::kStatusPaneId, log);
  dc.Panes().SetStatusPaneId(quarnel::PaneRegistry::kStatusPaneId);
  return log;
}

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
    quarnel::DataCenter& dc = *demo.dataCenter;
    const QString company = QStringLiteral("测试砂浆有限公司");
    QString editedTank;
    DeviceListView view(dc, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<DeviceEditDialog&>(d);
      editedTank = editor.Edit(DeviceEditDialog::kTankNo)->text();
      editor.Edit(DeviceEditDialog::kCompanyName)->setText(company);
      editor.SaveButton()->click();
      return d.result();
    });
    QTRY_VERIFY_WITH_TIMEOUT((view.OnTimer(), view.RowCount() == static_cast<int>(dc.Devices().size())), kWaitMs);
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));
    view.List()->setCurrentIndex(view.Model()->index(3, 0));
    view.EditMarkedDevice();
    QVERIFY(!editedTank.isEmpty());
    // The server confirms, the data center asks for the device information
    // again and writes it into the local table; the list shows it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          view.OnNotification(0x2403);
          for (const quarnel::DeviceRecord& d : view.Model()->Rows())
            if (QString::fromStdString(d.tankNo) == editedTank) return QString::fromStdString(d.companyName) == company;
          return false;
        }(),
        kWaitMs);
  }

  void aUserIsAddedWithTwoDevicesAndDeleted() {
    DemoLogin demo;
    QVERIFY(LogInAndSettle(demo));
    quarnel::DataCenter& dc = *demo.dataCenter;
    const auto posted = LogPosted(dc);
    // One user query, as the main frame's timer makes it: every answer of
    // a user query clears the name the data center asks for after a save.
    QTRY_VERIFY_WITH_TIMEOUT(dc.Binding().Functions().UserBaseInfoOk() == 1, kWaitMs);
    QCOMPARE(dc.RefreshUsers(), 1);
    AlwaysOk prompts;
    UserListView view(dc, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      editor.Edit(UserEditDialog::kUserName)->setText("e2euser");
      editor.Edit(UserEditDialog::kPassword)->setText("pass1234");
      editor.Edit(UserEditDialog::kPasswordAgain)->setText("pass1234");
      editor.Edit(UserEditDialog::kCompanyName)->setText(QStringLiteral("北京测试用户有限公司"));
      for (int i = 0; i < 2; ++i) {
        editor.Lists().Right()->setCurrentIndex(editor.Lists().Right()->model()->index(0, 0));
        editor.Button(UserEditDialog::kAssignButton)->click();
      }
      editor.OkButton()->click();
      return d.result();
    }, &prompts);
    QVERIFY(view.MayManageUsers());
    QTRY_VERIFY_WITH_TIMEOUT(posted->Text().contains("2405"), kWaitMs);
    view.FillList();
    QVERIFY(view.RowCount() >= 3);
    view.AddUser();
    QTRY_VERIFY2_WITH_TIMEOUT((view.FillList(), RowOfName(view, "e2euser") >= 0), posted->Text().constData(), kWaitMs);
    const int row = RowOfName(view, "e2euser");
    QCOMPARE(view.Model()->index(row, 5).data().toString(), QStringLiteral("2"));
    QCOMPARE(view.Model()->index(row, 2).data().toString(), QStringLiteral("北京测试用户有限公司"));

    view.Model()->setData(view.Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    view.Button(UserListView::kDeleteButton)->click();
    QTRY_VERIFY_WITH_TIMEOUT((view.FillList(), RowOfName(view, "e2euser") < 0), kWaitMs);
    QVERIFY(prompts.told.isEmpty());
  }

  void aChangedPasswordIsConfirmedAndLogsIn() {
    DemoLogin demo;
    QVERIFY(LogInAndSettle(demo));
    quarnel::DataCenter& dc = *demo.dataCenter;
    QStringList shown;
    RegisterPasswordChangedPrompt(dc, this, [&](const QString& text) { shown << text; });
    AlwaysOk prompts;
    PasswordDialog dialog(dc, prompts);
    dialog.Edit(PasswordDialog::kOldPassword)->setText("demo1234");
    dialog.Edit(PasswordDialog::kNewPassword)->setText("fresh9876");
    dialog.Edit(PasswordDialog::kNewPasswordAgain)->setText("fresh9876");
    dialog.OkButton()->click();
    QVERIFY(prompts.told.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{"密码设置成功！\r\n请退出软件重新登录！"}, kWaitMs);
    QCOMPARE(QString::fromStdString(dc.Settings().password), QStringLiteral("fresh9876"));

    QVERIFY(demo.StartAgain("demo", "fresh9876"));
    QTRY_VERIFY_WITH_TIMEOUT(demo.dataCenter->LinkLoggedIn(), kWaitMs);
  }
};

QTEST_MAIN(DeviceUserLoopbackTest)
#include "device_user_loopback_test.moc"

