// The user view and its dialogs over the in-process link and a real local
// device table: the list, deletion, the editor and the password dialog.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <thread>

#include "core/datacenter/command_codes.h"
#include "protocol/app_command_codes.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "ui/views/device_list/tests/store_data_center.h"
#include "ui/views/user_list/password_dialog.h"
#include "ui/views/user_list/user_list_view.h"
#include "ui/views/user_list/password_changed_prompt.h"
#include "ui/views/user_list/user_list_model.h"
#include "ui/views/user_list/user_edit_dialog.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/transfer_lists.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::UserInfoRecord;

namespace {

// Answers the questions as told and remembers what was shown.
class ScriptedPrompts : public OperatorPrompts {
 public:
  QStringList told;
  QStringList asked;
  QList<bool> answers;
  void Tell(QWidget*, const QString& text) override { told << text; }
  bool Confirm(QWidget*, const QString& question) override {
    asked << question;
    return answers.isEmpty() ? false : answers.takeFirst();
  }
};

std::vector<TestDevice> Tanks(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i) devices.push_back({"T" + std::to_string(100 + i), "公司", "工地", 1000, 10000, 500, true});
  return devices;
}

// The instrument ID text of the n-th test device (1-based), as DeviceRecord() makes it.
std::string IdText(int n) { return QString::asprintf("86 10 00 00 00 00 %02X %02X", n >> 8, n & 0xFF).toStdString(); }

UserInfoRecord User(const std::string& name, const std::vector<std::string>& ids = {}) {
  quarnel::UserInfoDraft d;
  d.userName = name;
  d.password = "pw" + name;
  d.companyName = "公司" + name;
  for (const std::string& id : ids) d.devices.push_back(quarnel::ParseInstrumentId(id));
  return UserInfoRecord::Compose(d);
}

void SetUsers(quarnel::DataCenter& dc, std::vector<UserInfoRecord> users) {
  dc.Update([&](quarnel::ModelState& m) { m.userInfos = users; });
}

std::vector<quarnel::testing::PlacedCommand> PlacedWith(int code) {
  std::vector<quarnel::testing::PlacedCommand> found;
  for (const auto& c : quarnel::testing::Placed())
    if (c.code == code) found.push_back(c);
  return found;
}

int NotBigUser() { return 0; }

}  // namespace

class UserListViewTest : public QObject {
  Q_OBJECT
 private slots:
  void aBigUserSeesItsSubUsers() {
    StoreDataCenter dc(Tanks(2));
    SetUsers(*dc, {User("sub1", {IdText(1)}), User("sub2")});
    UserListView view(*dc);
    QVERIFY(view.MayManageUsers());
    QCOMPARE(view.RowCount(), 2);
    QCOMPARE(view.Model()->columnCount(), 7);
    QCOMPARE(view.Model()->index(0, 5).data().toString(), QStringLiteral("1"));
    QCOMPARE(view.Model()->index(1, 1).data().toString(), QStringLiteral("sub2"));
    QCOMPARE(QFontInfo(view.List()->font()).pixelSize(), int(QFontInfo(view.font()).pixelSize() * 1.2));
    SetUsers(*dc, {User("sub3")});
    view.OnNotification(quarnel::NOTIFY_USER_INFO);
    QCOMPARE(view.RowCount(), 1);
    view.OnNotification(quarnel::NOTIFY_DEVICE_INFO);
    QCOMPARE(view.RowCount(), 1);
  }

  void anOrdinaryUserHasOnlyThePasswordButton() {
    StoreDataCenter dc(Tanks(1));
    quarnel::DataCenterOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    options.functions->IsBigUser = NotBigUser;
    options.deviceTable = std::make_shared<NoDeviceTable>();
    options.settingsLocation.iniPath = dc.dir.filePath("other.ini").toStdString();
    options.settingsLocation.keyPath = dc.dir.filePath("other.key").toStdString();
    quarnel::DataCenter ordinary(options);
    SetUsers(ordinary, {User("sub1")});
    UserListView view(ordinary);
    QVERIFY(!view.MayManageUsers());
    for (auto id : {UserListView::kAddButton, UserListView::kDeleteButton, UserListView::kRefreshButton})
      QVERIFY(!view.Button(id)->isEnabled());
    QVERIFY(view.Button(UserListView::kPasswordButton)->isEnabled());
    QCOMPARE(view.Model()->columnCount(), 0);
  }

  void deletionAsksOncePerTickedNameInRowOrder() {
    StoreDataCenter dc(Tanks(1));
    SetUsers(*dc, {User("sub1"), User("sub2"), User("sub3")});
    ScriptedPrompts prompts;
    prompts.answers = {false, true};  // Cancel on the first
    UserListView view(*dc, nullptr, ExecDialog(), &prompts);
    view.Model()->setData(view.Model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    view.Model()->setData(view.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    view.Button(UserListView::kDeleteButton)->click();
    QCOMPARE(prompts.asked, (QStringList{"          确定删除\"sub1\"吗？", "          确定删除\"sub3\"吗？"}));
    const auto sent = PlacedWith(pelmark::CMD_DELETE_USER);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0].data.size(), size_t(16));
    QCOMPARE(QString::fromStdString(pelmark::ReadGbkFieldLossy(sent[0].data.data(), 16)), QStringLiteral("sub3"));
    QCOMPARE(QString::fromStdString(dc->Read([](const quarnel::ModelState& m) { return m.pendingDeletionName; })), QStringLiteral("sub3"));
    QCOMPARE(view.RowCount(), 3);  // the server's answer refills the list
  }

  void nothingTickedOrNothingMarkedDoesNothing() {
    StoreDataCenter dc(Tanks(1));
    ScriptedPrompts prompts;
    int opened = 0;
    UserListView view(*dc, nullptr, [&](QDialog&) {
      ++opened;
      return 0;
    }, &prompts);
    view.Button(UserListView::kDeleteButton)->click();
    view.EditMarkedUser();
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(opened, 0);
  }

  void doubleClickEditsEveryRecordOfThatName() {
    StoreDataCenter dc(Tanks(3));
    SetUsers(*dc, {User("sub1", {IdText(1)}), User("sub2"), User("sub1", {IdText(2)})});
    QStringList seen;
    UserListView view(*dc, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      seen << editor.Edit(UserEditDialog::kUserName)->text() + ":" + editor.Lists().LeftEntries().join(",");
      return 0;
    });
    view.List()->setCurrentIndex(view.Model()->index(2, 1));
    emit view.List()->doubleClicked(view.Model()->index(2, 1));
    // Both records of sub1, each showing the devices of the name.
    const QString both = QString::fromStdString(IdText(1)) + "     T100," + QString::fromStdString(IdText(2)) + "     T101";
    QCOMPARE(seen, (QStringList{"sub1:" + both, "sub1:" + both}));
  }

  void addingAUserSendsItsDevicesAndAsksForItAgain() {
    StoreDataCenter dc(Tanks(3));
    ScriptedPrompts prompts;
    UserEditDialog editor(UserEditDialog::Mode::Add, {}, *dc, prompts);
    QCOMPARE(editor.windowTitle(), QStringLiteral("用户管理"));
    QCOMPARE(editor.Lists().RightEntries().size(), 3);
    QVERIFY(editor.Lists().LeftEntries().isEmpty());
    editor.Edit(UserEditDialog::kUserName)->setText("new1");
    editor.Edit(UserEditDialog::kPassword)->setText("pass1");
    editor.Edit(UserEditDialog::kPasswordAgain)->setText("pass2");
    editor.Edit(UserEditDialog::kCompanyName)->setText(QString(16, QChar(0x4E2D)));
    for (int i = 0; i < 2; ++i) {
      editor.Lists().Right()->setCurrentIndex(editor.Lists().Right()->model()->index(0, 0));
      editor.Button(UserEditDialog::kAssignButton)->click();
    }
    editor.OkButton()->click();
    QCOMPARE(prompts.told, QStringList{"两次输入的密码不一致！"});
    QVERIFY(PlacedWith(pelmark::CMD_SET_USER_INFO).empty());
    editor.Edit(UserEditDialog::kPasswordAgain)->setText("pass1");
    editor.OkButton()->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    const auto sent = PlacedWith(pelmark::CMD_SET_USER_INFO);
    QCOMPARE(sent.size(), size_t(1));
    UserInfoRecord r;
    std::copy(sent[0].data.begin(), sent[0].data.end(), r.bytes.begin());
    QCOMPARE(sent[0].data.size(), size_t(832));
    QCOMPARE(QString::fromStdString(r.UserName()), QStringLiteral("new1"));
    QCOMPARE(r.CompanyName(), QString(16, QChar(0x4E2D)).toStdString());
    QCOMPARE(r.DeviceCount(), 2);
    QCOMPARE(QString::fromStdString(dc->Read([](const quarnel::ModelState& m) { return m.requeryName; })), QStringLiteral("new1"));
  }

  void anUnknownAssignmentIsShownAndKept() {
    StoreDataCenter dc(Tanks(2));
    const std::string unknown = "AA BB CC DD EE FF 00 11";
    const UserInfoRecord user = User("sub1", {IdText(2), unknown});
    SetUsers(*dc, {user});
    ScriptedPrompts prompts;
    UserEditDialog editor(UserEditDialog::Mode::Modify, user, *dc, prompts);
    QCOMPARE(editor.Lists().LeftEntries(),
             (QStringList{QString::fromStdString(IdText(2)) + "     T101", QString::fromStdString(unknown) + "     "}));
    QCOMPARE(editor.Lists().RightEntries(), QStringList{QString::fromStdString(IdText(1)) + "     T100"});
    QCOMPARE(editor.Edit(UserEditDialog::kPassword)->text(), QStringLiteral("pwsub1"));
    editor.OkButton()->click();
    UserInfoRecord r;
    const auto sent = PlacedWith(pelmark::CMD_SET_USER_INFO);
    QCOMPARE(sent.size(), size_t(1));
    std::copy(sent[0].data.begin(), sent[0].data.end(), r.bytes.begin());
    QCOMPARE(r.DeviceCount(), 2);
    QCOMPARE(r.Devices()[1], quarnel::ParseInstrumentId(unknown));
    // The same name: nothing to ask for again.
    QCOMPARE(QString::fromStdString(dc->Read([](const quarnel::ModelState& m) { return m.requeryName; })), QString());
  }

  void theEightyFirstDeviceIsRefused() {
    StoreDataCenter dc(Tanks(82));
    ScriptedPrompts prompts;
    UserEditDialog editor(UserEditDialog::Mode::Add, {}, *dc, prompts);
    QTableView* available = editor.Lists().Right();
    for (int i = 0; i < 80; ++i) {
      available->setCurrentIndex(available->model()->index(0, 0));
      editor.Button(UserEditDialog::kAssignButton)->click();
    }
    QVERIFY(prompts.told.isEmpty());
    available->setCurrentIndex(available->model()->index(0, 0));
    editor.Button(UserEditDialog::kAssignButton)->click();
    emit available->doubleClicked(available->model()->index(1, 0));
    QCOMPARE(prompts.told, (QStringList{"每个用户最多分配80台设备！", "每个用户最多分配80台设备！"}));
    QCOMPARE(editor.Lists().LeftEntries().size(), 80);
    QCOMPARE(editor.Lists().RightEntries().size(), 2);
    // Removing one makes room again.
    editor.Lists().Left()->setCurrentIndex(editor.Lists().Left()->model()->index(0, 0));
    editor.Button(UserEditDialog::kRemoveButton)->click();
    available->setCurrentIndex(available->model()->index(0, 0));
    editor.Button(UserEditDialog::kAssignButton)->click();
    QCOMPARE(editor.Lists().LeftEntries().size(), 80);
  }

  void passwordDialogChecksThenSends() {
    StoreDataCenter dc(Tanks(1));
    dc->UpdateSettings([](quarnel::ClientSettings& s) { s.password = "demo1234"; });
    ScriptedPrompts prompts;
    PasswordDialog dialog(*dc, prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("更换密码"));
    auto fill = [&](const QString& old, const QString& a, const QString& b) {
      dialog.Edit(PasswordDialog::kOldPassword)->setText(old);
      dialog.Edit(PasswordDialog::kNewPassword)->setText(a);
      dialog.Edit(PasswordDialog::kNewPasswordAgain)->setText(b);
      dialog.OkButton()->click();
    };
    fill("demo", "newpass1", "newpass1");
    fill("demo1234", "newpass1", "newpass2");
    fill("demo1234", "0123456789abcdef", "0123456789abcdef");
    QCOMPARE(prompts.told,
             (QStringList{"原始密码输入不正确！", "两次输入的密码不一致！", "新密码不能超过15个字节！"}));
    QVERIFY(PlacedWith(pelmark::CMD_SET_PASSWORD).empty());
    fill("demo1234", "newpass1", "newpass1");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto sent = PlacedWith(pelmark::CMD_SET_PASSWORD);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(QString::fromStdString(pelmark::ReadGbkFieldLossy(sent[0].data.data(), 16)), QStringLiteral("newpass1"));
    QCOMPARE(QString::fromStdString(dc->Read([](const quarnel::ModelState& m) { return m.pendingPassword; })), QStringLiteral("newpass1"));
    QCOMPARE(QString::fromStdString(dc->Settings().password), QStringLiteral("demo1234"));  // until the server confirms
  }

  void thePasswordPromptNeverWaitsForTheUserInterface() {
    StoreDataCenter dc(Tanks(1));
    QObject context;
    QStringList shown;
    RegisterPasswordChangedPrompt(*dc, &context, [&](const QString& text) { shown << text; });
    dc->Update([](quarnel::ModelState& m) { m.pendingPassword = "newpass1"; });
    quarnel::testing::QueueAnswer(pelmark::CMD_SET_PASSWORD, 0);
    // The worker decodes the confirmation while this thread handles no events.
    std::thread worker([&] { dc->PollAnswers(); });
    worker.join();
    QVERIFY(shown.isEmpty());
    QCOMPARE(QString::fromStdString(dc->Settings().password), QStringLiteral("newpass1"));
    QTRY_COMPARE(shown, QStringList{"密码设置成功！\r\n请退出软件重新登录！"});
    dc->Shutdown();
  }
};

QTEST_MAIN(UserListViewTest)
#include "user_list_view_test.moc"

