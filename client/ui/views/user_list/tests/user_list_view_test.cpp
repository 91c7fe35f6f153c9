// The user view and its dialogs over the client core and the in-process
// link: the list as the core's user query fills it, deletion, the editor and
// the password dialog, with the answers a data server would give.
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>
#include <array>
#include <chrono>
#include <map>
#include <thread>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/tests/model_test_support.h"
#include "core/datacenter/text_requests.h"
#include "core/datacenter/user_info_record.h"
#include "ui/tour/user_list_visit.h"
#include "ui/views/tests/fake_core.h"
#include "ui/views/user_list/password_changed_prompt.h"
#include "ui/views/user_list/password_dialog.h"
#include "ui/views/user_list/user_edit_dialog.h"
#include "ui/views/user_list/user_list_model.h"
#include "ui/views/user_list/user_list_view.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/transfer_lists.h"

using namespace quarnel::ui;

using namespace views_testing;
using quarnel::UserInfoDraft;
using quarnel::UserInfoRecord;
using quarnel::testing::PlacedCommand;

namespace {

// Upper bound in milliseconds for each wait on the worker and the link; when a wait runs out the
// helper returns false and the check fails.
constexpr int kWaitMs = 5000;

// Answers the questions as told and remembers what was shown.
class ScriptedPrompts : public OperatorPrompts {
 public:
  // Every Tell text in the order shown, so a test can compare the whole sequence of messages.
  QStringList told;
  QStringList asked;
  // Answers for Confirm, taken front first; once they run out every further question is refused,
  // so an unscripted question cancels.
  QList<bool> answers;
  void Tell(QWidget*, const QString& text) override { told << text; }
  bool Confirm(QWidget*, const QString& question) override {
    asked << question;
    return answers.isEmpty() ? false : answers.takeFirst();
  }
};

// Device i (from 0) gets tank number "T" followed by 100 + i, so Tanks(3) gives T100, T101 and
// T102; the tests pair IdText(n) with T(99 + n).
std::vector<TestDevice> Tanks(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i) devices.push_back({"T" + std::to_string(100 + i), "公司", "工地", 1000, 10000, 500, true});
  return devices;
}

// The instrument ID text of the n-th test device (1-based), as DeviceRecord() makes it.
std::string IdText(int n) { return QString::asprintf("86 10 00 00 00 00 %02X %02X", n >> 8, n & 0xFF).toStdString(); }

// Password and company are derived from the name so tests can check them, e.g. User("sub1") has
// password "pwsub1".
UserInfoDraft User(const std::string& name, const std::vector<std::string>& ids = {}) {
  UserInfoDraft d;
  d.userName = name;
  d.password = "pw" + name;
  d.companyName = "公司" + name;
  for (const std::string& id : ids) d.devices.push_back(quarnel::ParseInstrumentId(id));
  return d;
}

// Widens the fixed-size record into the byte vector that answers and comparisons use.
std::vector<uint8_t> RecordBytes(const UserInfoRecord& record) { return {record.bytes.begin(), record.bytes.end()}; }

// Data of any other length leaves the record default-constructed, so a check on it fails instead
// of reading past the data.
UserInfoRecord RecordOf(const PlacedCommand& command) {
  UserInfoRecord r;
  if (command.data.size() == r.bytes.size()) std::copy(command.data.begin(), command.data.end(), r.bytes.begin());
  return r;
}

// Every command placed on the fake link so far with that code, in placement order: index 0 is the
// first sent and back() the latest.
std::vector<PlacedCommand> PlacedWith(int code) {
  std::vector<PlacedCommand> found;
  for (const auto& c : quarnel::testing::Placed())
    if (c.code == code) found.push_back(c);
  return found;
}

template <size_t N>
std::vector<uint8_t> Bytes(const std::array<uint8_t, N>& a) {
  return {a.begin(), a.end()};
}

// The core over the in-process link with a device snapshot, answering as
// the data server would: each Answer goes to the next placed command of
// its code that has none yet.
class UserWorld {
 public:
  // One device-info answer is given per batch begun, that is while batch * kQueryBatch < tanks;
  // with zero tanks none is given. A failed refresh or an unplaced batch ends the whole run
  // through qFatal, since no test can go on without the snapshot.
  explicit UserWorld(int tanks) : fake_(Tanks(tanks)) {
    // Keeps the revision of each user list that reaches this handler, which UsersDeliveredAfter
    // waits on; it stays 0 until the first list arrives.
    QObject::connect(fake_.core.get(), &Core::usersChanged, fake_.core.get(),
                     [this](const quarnel::UserListPtr& users) { deliveredUsers_ = users->revision; });
    // The first device refresh asks for the device information in batches.
    const bool published = fake_.Refresh();
    bool answered = published;
    for (int batch = 0; answered && batch * quarnel::kQueryBatch < tanks; ++batch)
      answered = Answer(pelmark::CMD_DEVICE_INFO);
    if (!published || !answered) qFatal("the device snapshot was not published");
  }

  Core& core() { return *fake_.core; }
  quarnel::ClientCore& client() { return *fake_.client; }
  bool RefreshDevices() { return fake_.Refresh(); }

  // Pairs answers with commands by counting: it waits until more commands of this code have been
  // placed than answered, then queues one answer and counts it. On timeout it queues nothing and
  // keeps the count, so a later call waits for the same command.
  bool Answer(int code, int32_t result = 0, const std::vector<uint8_t>& data = {}) {
    const size_t next = answered_[code];
    if (!QTest::qWaitFor([&] { return PlacedWith(code).size() > next; }, kWaitMs)) return false;
    quarnel::testing::QueueAnswer(code, result, data);
    ++answered_[code];
    return true;
  }

  // The user table of the link holds these names, the core's user query
  // runs, and the server answers with these records.
  bool ServeUsers(const std::vector<UserInfoDraft>& users) {
    {
      // The inner scope frees the link lock again before the core's query starts.
      auto& link = quarnel::testing::Fake();
      std::lock_guard<std::mutex> hold(link.lock);
      link.users.clear();
      for (const UserInfoDraft& user : users) link.users.push_back(quarnel::testing::MakeUser(user.userName));
    }
    core().StartUserQuery();
    return AnswerUserQuery(users);
  }

  // Records are concatenated in the given order, which becomes the row order of the list.
  bool AnswerUserQuery(const std::vector<UserInfoDraft>& users) {
    std::vector<uint8_t> records;
    for (const UserInfoDraft& user : users) {
      const std::vector<uint8_t> bytes = RecordBytes(UserInfoRecord::Compose(user));
      records.insert(records.end(), bytes.begin(), bytes.end());
    }
    // Read before the answer goes out, so the wait accepts only a list produced after it.
    const uint64_t before = UsersRevision();
    return Answer(pelmark::CMD_USER_INFO, 0, records) && UsersDeliveredAfter(before);
  }

  // The server takes the last saved user and gives it back when the core
  // asks for it again.
  bool KeepSavedUser() {
    if (!Answer(pelmark::CMD_SET_USER_INFO)) return false;
    // back() is the latest set-user command; its bytes are echoed as the user-info answer, so the
    // core's list gets exactly what was saved. This needs the core to place a user-info query
    // after the save.
    const auto saved = PlacedWith(pelmark::CMD_SET_USER_INFO);
    const uint64_t before = UsersRevision();
    return Answer(pelmark::CMD_USER_INFO, 0, RecordBytes(RecordOf(saved.back()))) && UsersDeliveredAfter(before);
  }

  uint64_t UsersRevision() { return core().Users()->revision; }

  // A user list newer than that revision has reached the user-interface
  // thread.
  bool UsersDeliveredAfter(uint64_t revision) {
    // Strictly newer: a list with the same revision does not count.
    return QTest::qWaitFor([&] { return deliveredUsers_ > revision; }, kWaitMs);
  }

 private:
  FakeCore fake_;
  // Per command code, how many answers have been queued; the next Answer goes to the placed
  // command at this index.
  std::map<int, size_t> answered_;
  uint64_t deliveredUsers_ = 0;
};

// Reads names through the model row by row, so the order is the view's row order.
QStringList Names(const UserListView& view) {
  QStringList names;
  for (int row = 0; row < view.RowCount(); ++row) names << view.Model()->NameAt(row);
  return names;
}

// -1 when no row has that name.
int RowOf(const UserListView& view, const QString& name) { return Names(view).indexOf(name); }

// Selects the cell and emits the signal directly, so no mouse events or shown window are needed.
void DoubleClick(UserListView& view, int row) {
  const QModelIndex cell = view.Model()->index(row, UserListModel::kNameColumn);
  view.List()->setCurrentIndex(cell);
  emit view.List()->doubleClicked(cell);
}

// Returning 0 gives an account that may not manage users, as
// anOrdinaryUserHasOnlyThePasswordButton checks.
int NotBigUser() { return 0; }

// The core of an account that may not manage users, without threads.
struct OrdinaryCore {
  // Declared before client and core so it is destroyed after them, keeping their folder alive
  // while they exist.
  QTemporaryDir dir;
  std::unique_ptr<quarnel::ClientCore> client;
  std::unique_ptr<Core> core;

  OrdinaryCore() {
    // Clears the shared fake link first, so state from an earlier test does not reach this core.
    quarnel::testing::ResetFake();
    quarnel::ClientCoreOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    options.functions->IsBigUser = NotBigUser;
    options.deviceTable = std::make_shared<NoDeviceTable>();
    // Settings, key and database all live under the temporary folder and go away with it.
    options.settingsLocation.iniPath = dir.filePath("config.ini").toStdString();
    options.settingsLocation.keyPath = dir.filePath("key").toStdString();
    options.databaseFolder = dir.filePath("DataBase").toStdString();
    client = std::make_unique<quarnel::ClientCore>(options);
    core = std::make_unique<Core>(*client);
  }
};

// Remembers what the tour's visit reports and saves.
class RecordingGuide : public TourGuide {
 public:
  QStringList lines;
  QStringList pictures;
  void Report(const QString& line) override { lines << line; }
  // A widget saved while not visible is marked " (hidden)", so a test can tell a picture of a
  // shown editor from one of a hidden one.
  void Save(QWidget& widget, const QString& name) override {
    pictures << name + (widget.isVisible() ? "" : " (hidden)");
  }
  QString WorkingFolder() const override { return {}; }
  void Fail(int, const QString& why) override { lines << "failed: " + why; }
};

}  // namespace

class UserListViewTest : public QObject {
  Q_OBJECT
 private slots:
  // Column 5 shows the device count (one ID for sub1) and column 1 the name; the list font is the
  // view font scaled by 1.2 and truncated.
  void aBigUserSeesItsSubUsers() {
    UserWorld world(2);
    QVERIFY(world.ServeUsers({User("sub1", {IdText(1)}), User("sub2")}));
    UserListView view(world.core());
    QVERIFY(view.MayManageUsers());
    QCOMPARE(view.RowCount(), 2);
    QCOMPARE(view.Model()->columnCount(), 7);
    QCOMPARE(view.Model()->index(0, 5).data().toString(), QStringLiteral("1"));
    QCOMPARE(view.Model()->index(1, 1).data().toString(), QStringLiteral("sub2"));
    QCOMPARE(QFontInfo(view.List()->font()).pixelSize(), int(QFontInfo(view.font()).pixelSize() * 1.2));
    // "刷新数据" runs the core's user query; its answer refills the list.
    const size_t queries = PlacedWith(pelmark::CMD_USER_INFO).size();
    // The query count was taken just before this click, so exactly one new query is expected from
    // the refresh button.
    view.RefreshButton()->click();
    QVERIFY(world.AnswerUserQuery({User("sub3")}));
    QCOMPARE(PlacedWith(pelmark::CMD_USER_INFO).size(), queries + 1);
    QCOMPARE(Names(view), QStringList{"sub3"});
    // New devices leave the user list as it is.
    QSignalSpy devicesChanged(&world.core(), &Core::devicesChanged);
    // The new snapshot reaches the core; the list must still hold only what the last user answer
    // gave.
    ServeDevices(Tanks(3));
    QVERIFY(world.RefreshDevices());
    QVERIFY(devicesChanged.count() > 0 || devicesChanged.wait(kWaitMs));
    QCOMPARE(Names(view), QStringList{"sub3"});
  }

  void anOnlineFlagOtherThanOneShowsOffline() {
    UserWorld world(1);
    UserInfoRecord odd = UserInfoRecord::Compose(User("sub1"));
    // An online value of 2 must show the offline text in column 6.
    odd.bytes[pelmark::user_info_record::kOnline] = 2;
    {
      std::lock_guard<std::mutex> hold(quarnel::testing::Fake().lock);
      quarnel::testing::Fake().users = {quarnel::testing::MakeUser("sub1")};
    }
    world.core().StartUserQuery();
    QVERIFY(world.Answer(pelmark::CMD_USER_INFO, 0, RecordBytes(odd)));
    // Revision 0 as the floor accepts the first list delivered.
    QVERIFY(world.UsersDeliveredAfter(0));
    UserListView view(world.core());
    QCOMPARE(view.Model()->index(0, 6).data().toString(), QStringLiteral("离线"));
  }

  void anOrdinaryUserHasOnlyThePasswordButton() {
    OrdinaryCore ordinary;
    UserListView view(*ordinary.core);
    QVERIFY(!view.MayManageUsers());
    // An account that may not manage users gets these three buttons disabled and a model with no
    // columns, while the password button stays enabled.
    for (QPushButton* button : {view.AddButton(), view.DeleteButton(), view.RefreshButton()})
      QVERIFY(!button->isEnabled());
    QVERIFY(view.PasswordButton()->isEnabled());
    QCOMPARE(view.Model()->columnCount(), 0);
  }

  void deletionAsksOncePerTickedNameInRowOrder() {
    UserWorld world(1);
    QVERIFY(world.ServeUsers({User("sub1"), User("sub2"), User("sub3")}));
    ScriptedPrompts prompts;
    // Questions come in row order whatever the tick order, so the refused first answer applies to
    // sub1 and only sub3 is sent.
    prompts.answers = {false, true};  // Cancel on the first
    UserListView view(world.core(), nullptr, ExecDialog(), &prompts);
    view.Model()->setData(view.Model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    view.Model()->setData(view.Model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    view.DeleteButton()->click();
    QCOMPARE(prompts.asked, (QStringList{"          确定删除\"sub1\"吗？", "          确定删除\"sub3\"吗？"}));
    // Taken after the click but before the server answers, so the later wait sees the list the
    // delete answer produces.
    const uint64_t before = world.UsersRevision();
    QVERIFY(world.Answer(pelmark::CMD_DELETE_USER));
    const auto sent = PlacedWith(pelmark::CMD_DELETE_USER);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0].data, Bytes(quarnel::DeleteUserRequest("sub3")));
    // The list changes with the server's answer.
    QVERIFY(world.UsersDeliveredAfter(before));
    QCOMPARE(Names(view), (QStringList{"sub1", "sub2"}));
  }

  void deletingTwoTickedUsersRemovesExactlyThoseRows() {
    UserWorld world(1);
    QVERIFY(world.ServeUsers({User("sub1"), User("sub2"), User("sub3"), User("sub4")}));
    ScriptedPrompts prompts;
    prompts.answers = {true, true};
    UserListView view(world.core(), nullptr, ExecDialog(), &prompts);
    view.Model()->setData(view.Model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    view.Model()->setData(view.Model()->index(3, 0), Qt::Checked, Qt::CheckStateRole);
    view.DeleteButton()->click();
    // Both requests go out, one after the other, each answered on its own.
    QVERIFY(world.Answer(pelmark::CMD_DELETE_USER));
    QVERIFY(world.Answer(pelmark::CMD_DELETE_USER));
    const auto sent = PlacedWith(pelmark::CMD_DELETE_USER);
    QCOMPARE(sent.size(), size_t(2));
    QCOMPARE(sent[0].data, Bytes(quarnel::DeleteUserRequest("sub2")));
    QCOMPARE(sent[1].data, Bytes(quarnel::DeleteUserRequest("sub4")));
    // Retried because the rows change only when the answers reach this thread.
    QTRY_COMPARE_WITH_TIMEOUT(Names(view), (QStringList{"sub1", "sub3"}), kWaitMs);
  }

  void nothingTickedOrNothingMarkedDoesNothing() {
    UserWorld world(1);
    ScriptedPrompts prompts;
    int opened = 0;
    // Counts editors opened; with no users served there is no ticked name and no marked row, so
    // neither deletion nor editing may ask, open or send anything.
    UserListView view(world.core(), nullptr, [&](QDialog&) {
      ++opened;
      return 0;
    }, &prompts);
    view.DeleteButton()->click();
    view.EditMarkedUser();
    QVERIFY(prompts.asked.isEmpty());
    QCOMPARE(opened, 0);
    QVERIFY(PlacedWith(pelmark::CMD_DELETE_USER).empty());
  }

  void doubleClickEditsEveryRecordOfThatName() {
    UserWorld world(3);
    // Two records share the name sub1; double-clicking the second one must open an editor for each
    // record of that name.
    QVERIFY(world.ServeUsers({User("sub1", {IdText(1)}), User("sub2"), User("sub1", {IdText(2)})}));
    QStringList seen;
    UserListView view(world.core(), nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      seen << editor.UserNameEdit()->text() + ":" + editor.Lists().LeftEntries().join(",");
      return 0;
    });
    DoubleClick(view, 2);
    // Both records of sub1, each showing the devices of the name.
    const QString both = QString::fromStdString(IdText(1)) + "     T100," + QString::fromStdString(IdText(2)) + "     T101";
    // Each editor lists the devices of both sub1 records: IDs 1 and 2 with tanks T100 and T101.
    QCOMPARE(seen, (QStringList{"sub1:" + both, "sub1:" + both}));
  }

  void addingAUserSavesItsDevicesAndShowsItsRow() {
    UserWorld world(3);
    ScriptedPrompts prompts;
    QString title;
    QList<qsizetype> listSizes;
    QStringList toldAtFirst;
    bool sentAtFirst = true;
    int result = -1;
    UserListView view(world.core(), nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      title = editor.windowTitle();
      listSizes << editor.Lists().LeftEntries().size() << editor.Lists().RightEntries().size();
      editor.UserNameEdit()->setText("new1");
      editor.PasswordEdit()->setText("pass1");
      editor.PasswordAgainEdit()->setText("pass2");
      // Sixteen copies of one CJK character, checked below to come back unchanged in the saved
      // record.
      editor.CompanyNameEdit()->setText(QString(16, QChar(0x4E2D)));
      // Assigning the top row twice moves two different devices, since after the first move the
      // next device becomes the top row.
      for (int i = 0; i < 2; ++i) {
        editor.Lists().Right()->setCurrentIndex(editor.Lists().Right()->model()->index(0, 0));
        editor.AssignButton()->click();
      }
      // The first OK has mismatched passwords: the editor must tell the mismatch text, send
      // nothing and stay open; the second OK, with matching passwords, accepts.
      editor.OkButton()->click();
      toldAtFirst = prompts.told;
      sentAtFirst = !PlacedWith(pelmark::CMD_SET_USER_INFO).empty();
      editor.PasswordAgainEdit()->setText("pass1");
      editor.OkButton()->click();
      result = editor.result();
      return result;
    }, &prompts);
    view.AddButton()->click();
    QCOMPARE(title, QStringLiteral("用户管理"));
    // In Add mode no device is assigned and all three are available.
    QCOMPARE(listSizes, (QList<qsizetype>{0, 3}));
    QCOMPARE(toldAtFirst, QStringList{"两次输入的密码不一致！"});
    QVERIFY(!sentAtFirst);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(world.KeepSavedUser());
    const auto sent = PlacedWith(pelmark::CMD_SET_USER_INFO);
    QCOMPARE(sent.size(), size_t(1));
    // The request carries one whole user record of this size.
    QCOMPARE(sent[0].data.size(), size_t(832));
    const UserInfoRecord r = RecordOf(sent[0]);
    QCOMPARE(QString::fromStdString(r.UserName()), QStringLiteral("new1"));
    QCOMPARE(r.CompanyName(), QString(16, QChar(0x4E2D)).toStdString());
    QCOMPARE(r.DeviceCount(), 2);
    // The core asked for the new user by name, and its row came.
    const auto queries = PlacedWith(pelmark::CMD_USER_INFO);
    QCOMPARE(queries.size(), size_t(1));
    // The follow-up query's data, read as a C string, is the new name, so the core asked for
    // exactly the added user.
    QCOMPARE(std::string(reinterpret_cast<const char*>(queries[0].data.data())), std::string("new1"));
    QCOMPARE(Names(view), QStringList{"new1"});
    QCOMPARE(view.Model()->index(0, 5).data().toString(), QStringLiteral("2"));
  }

  void anUnknownAssignmentIsShownAndKept() {
    UserWorld world(2);
    const std::string unknown = "AA BB CC DD EE FF 00 11";
    QVERIFY(world.ServeUsers({User("sub1", {IdText(2), unknown})}));
    ScriptedPrompts prompts;
    // Built directly in Modify mode on the first record of the core's list, without the view.
    UserEditDialog editor(UserEditDialog::Mode::Modify, world.core().Users()->users.front(), world.core(), prompts);
    // ID 2 is known and shows T101; the unknown ID shows with an empty tank number but stays
    // assigned; ID 1 remains available.
    QCOMPARE(editor.Lists().LeftEntries(),
             (QStringList{QString::fromStdString(IdText(2)) + "     T101", QString::fromStdString(unknown) + "     "}));
    QCOMPARE(editor.Lists().RightEntries(), QStringList{QString::fromStdString(IdText(1)) + "     T100"});
    QCOMPARE(editor.PasswordEdit()->text(), QStringLiteral("pwsub1"));
    // Saving unchanged keeps the unknown ID as the second of the record's devices.
    editor.OkButton()->click();
    QVERIFY(world.KeepSavedUser());
    const auto sent = PlacedWith(pelmark::CMD_SET_USER_INFO);
    QCOMPARE(sent.size(), size_t(1));
    const UserInfoRecord r = RecordOf(sent[0]);
    QCOMPARE(r.DeviceCount(), 2);
    QCOMPARE(r.Devices()[1], quarnel::ParseInstrumentId(unknown));
    // The same name: the saved user replaces its row.
    QCOMPARE(world.core().Users()->users.size(), size_t(1));
    QCOMPARE(world.core().Users()->users.front().devices.size(), size_t(2));
  }

  void savingAUserTwiceKeepsBothChanges() {
    UserWorld world(1);
    QVERIFY(world.ServeUsers({User("sub1"), User("sub2")}));
    QStringList companiesSeen;
    QString contact;
    QString company;
    UserListView view(world.core(), nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      companiesSeen << editor.CompanyNameEdit()->text();
      // Empty strings leave a field as the editor opened it, so each pass changes one field only.
      if (!company.isEmpty()) editor.CompanyNameEdit()->setText(company);
      if (!contact.isEmpty()) editor.ContactPersonEdit()->setText(contact);
      editor.OkButton()->click();
      return editor.result();
    });
    company = QStringLiteral("第一次");
    DoubleClick(view, 1);
    QVERIFY(world.KeepSavedUser());
    company.clear();
    contact = QStringLiteral("第二次");
    DoubleClick(view, 1);
    QVERIFY(world.KeepSavedUser());
    // The second editor opened with the first change, and saved both.
    QCOMPARE(companiesSeen, (QStringList{QStringLiteral("公司sub2"), QStringLiteral("第一次")}));
    const UserInfoRecord second = RecordOf(PlacedWith(pelmark::CMD_SET_USER_INFO).back());
    QCOMPARE(QString::fromStdString(second.CompanyName()), QStringLiteral("第一次"));
    QCOMPARE(QString::fromStdString(second.ContactPerson()), QStringLiteral("第二次"));
    QCOMPARE(Names(view), (QStringList{"sub1", "sub2"}));
    // Columns 2 and 3 show the company and contact from the echoed record.
    QCOMPARE(view.Model()->index(1, 2).data().toString(), QStringLiteral("第一次"));
    QCOMPARE(view.Model()->index(1, 3).data().toString(), QStringLiteral("第二次"));
  }

  void aRenameLeavesOneRow() {
    UserWorld world(1);
    QVERIFY(world.ServeUsers({User("sub1"), User("sub2"), User("sub3")}));
    UserListView view(world.core(), nullptr, [&](QDialog& d) {
      auto& editor = static_cast<UserEditDialog&>(d);
      editor.UserNameEdit()->setText("renamed");
      editor.OkButton()->click();
      return editor.result();
    });
    DoubleClick(view, RowOf(view, "sub2"));
    QVERIFY(world.KeepSavedUser());
    // The renamed user replaces sub2's row, comes after the others and keeps sub2's company.
    QCOMPARE(Names(view), (QStringList{"sub1", "sub3", "renamed"}));
    QCOMPARE(view.Model()->index(2, 2).data().toString(), QStringLiteral("公司sub2"));
  }

  void theEightyFirstDeviceIsRefused() {
    // 82 devices so that two remain available once the limit of 80 is reached.
    UserWorld world(82);
    ScriptedPrompts prompts;
    UserEditDialog editor(UserEditDialog::Mode::Add, {}, world.core(), prompts);
    QTableView* available = editor.Lists().Right();
    QCOMPARE(editor.Lists().RightEntries().size(), 82);
    for (int i = 0; i < 80; ++i) {
      available->setCurrentIndex(available->model()->index(0, 0));
      editor.AssignButton()->click();
    }
    QVERIFY(prompts.told.isEmpty());
    available->setCurrentIndex(available->model()->index(0, 0));
    // The 81st assignment is refused both through the button and through a double-click on the
    // available list, and each refusal tells the limit message once.
    editor.AssignButton()->click();
    emit available->doubleClicked(available->model()->index(1, 0));
    QCOMPARE(prompts.told, (QStringList{"每个用户最多分配80台设备！", "每个用户最多分配80台设备！"}));
    QCOMPARE(editor.Lists().LeftEntries().size(), 80);
    QCOMPARE(editor.Lists().RightEntries().size(), 2);
    // Removing one makes room again.
    editor.Lists().Left()->setCurrentIndex(editor.Lists().Left()->model()->index(0, 0));
    // Removing one assigned device and assigning another brings the count back to 80.
    editor.RemoveButton()->click();
    available->setCurrentIndex(available->model()->index(0, 0));
    editor.AssignButton()->click();
    QCOMPARE(editor.Lists().LeftEntries().size(), 80);
  }

  void passwordDialogChecksThenSends() {
    UserWorld world(1);
    // The dialog checks the old password against this stored one.
    world.core().UpdateSettings([](quarnel::ClientSettings& s) { s.password = "demo1234"; });
    ScriptedPrompts prompts;
    PasswordDialog dialog(world.core(), prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("更换密码"));
    auto fill = [&](const QString& old, const QString& a, const QString& b) {
      dialog.OldPasswordEdit()->setText(old);
      dialog.NewPasswordEdit()->setText(a);
      dialog.NewPasswordAgainEdit()->setText(b);
      dialog.OkButton()->click();
    };
    fill("demo", "newpass1", "newpass1");
    fill("demo1234", "newpass1", "newpass2");
    // A 16-byte new password is refused; the three refusals come in this order and none of them
    // sends a command.
    fill("demo1234", "0123456789abcdef", "0123456789abcdef");
    QCOMPARE(prompts.told,
             (QStringList{"原始密码输入不正确！", "两次输入的密码不一致！", "新密码不能超过15个字节！"}));
    QVERIFY(PlacedWith(pelmark::CMD_SET_PASSWORD).empty());
    fill("demo1234", "newpass1", "newpass1");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QTest::qWaitFor([] { return !PlacedWith(pelmark::CMD_SET_PASSWORD).empty(); }, kWaitMs));
    const auto sent = PlacedWith(pelmark::CMD_SET_PASSWORD);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0].data, Bytes(quarnel::SetPasswordRequest("newpass1")));
    // The old password holds until the server confirms the new one.
    QCOMPARE(QString::fromStdString(world.core().Settings().password), QStringLiteral("demo1234"));
    // Only this answer lets the settings take the new password.
    QVERIFY(world.Answer(pelmark::CMD_SET_PASSWORD));
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(world.core().Settings().password), QStringLiteral("newpass1"),
                              kWaitMs);
  }

  void thePasswordPromptNeverWaitsForTheUserInterface() {
    UserWorld world(1);
    QObject context;
    QStringList shown;
    // The prompt callback only records text; it can run only when this thread handles events.
    RegisterPasswordChangedPrompt(world.client(), &context, [&](const QString& text) { shown << text; });
    world.core().ChangePassword("newpass1");
    QVERIFY(QTest::qWaitFor([] { return !PlacedWith(pelmark::CMD_SET_PASSWORD).empty(); }, kWaitMs));
    // The confirmation is queued at once, so the worker decodes it while this thread is busy
    // below.
    quarnel::testing::QueueAnswer(pelmark::CMD_SET_PASSWORD, 0);
    // The worker decodes the confirmation, shows the prompt and takes the
    // next command while this thread handles no events.
    world.client().DeleteUser("next");
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    // Sleeps without handling events: the delete request arriving shows the worker went on without
    // waiting for the prompt to be shown.
    while (PlacedWith(pelmark::CMD_DELETE_USER).empty() && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QCOMPARE(PlacedWith(pelmark::CMD_DELETE_USER).size(), size_t(1));
    QVERIFY(shown.isEmpty());
    // The settings already hold the new password, though the prompt has not been shown yet.
    QCOMPARE(QString::fromStdString(world.client().Settings().password), QStringLiteral("newpass1"));
    // Handling events lets the queued prompt run, once.
    QTRY_COMPARE(shown, QStringList{"密码设置成功！\r\n请退出软件重新登录！"});
  }

  void theTourWaitsForTheUsersAndPicturesTheFirstEditor() {
    UserWorld world(2);
    UserListView view(world.core());
    RecordingGuide guide;
    bool done = false;
    // With no user list yet the visit must not finish.
    VisitUserList(view, guide, [&] { done = true; });
    QVERIFY(!done);  // no users yet
    QVERIFY(world.ServeUsers({User("sub1", {IdText(1)}), User("sub2")}));
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    QCOMPARE(guide.lines, QStringList{"view 用户管理: 2 rows"});
    // The picture has no " (hidden)" mark, so the editor was shown when it was saved.
    QCOMPARE(guide.pictures, QStringList{"用户管理-用户编辑"});
  }

  void theTourOfAnEmptyListReportsNoRowsAndNoPicture() {
    OrdinaryCore ordinary;
    UserListView view(*ordinary.core);
    RecordingGuide guide;
    bool done = false;
    VisitUserList(view, guide, [&] { done = true; });
    QVERIFY(done);  // an account that may not manage users has nothing to wait for
    QCOMPARE(guide.lines, QStringList{"view 用户管理: 0 rows"});
    QVERIFY(guide.pictures.isEmpty());
  }
};

QTEST_MAIN(UserListViewTest)
#include "user_list_view_test.moc"
