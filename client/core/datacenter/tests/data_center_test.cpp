// The model against an in-process link: queries in batches, the decoders
// with their status lines and notifications, the command queue, the
// low-material scan.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"
#include "core/datacenter/status_texts.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;

// The fixture builds a DataCenter over the fake link functions, a recording device table and
// settings files in a temporary folder. Its steady clock reads now, so tests move time by hand.
// Tests call SetUp again inside a loop so that each case starts from a fresh fake and model.
class DataCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake state is shared by every test, so it is cleared first. Otherwise devices, users,
    // placed commands and queued answers from an earlier case would carry into this one.
    ResetFake();
    table = std::make_shared<RecordingDeviceTable>();
    DataCenterOptions options;
    options.functions = FakeFunctions();
    options.deviceTable = table;
    options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
    options.settingsLocation.keyPath = (folder.Path() / "key").string();
    // The lambda captures this, so advancing now moves the model's clock. The queue checks its
    // placing and answer limits against that clock.
    options.steadyClock = [this] { return now; };
    dc = std::make_unique<DataCenter>(options);
    // The model starts logged in. While logged out, requests end as not sent and never reach the
    // link.
    dc->SetLoggedIn(true);
  }

  void AddDevices(int count) {
    // The fake's lists are read by the link functions, so they are changed under its lock.
    std::lock_guard<std::mutex> hold(Fake().lock);
    // Devices are numbered from 1. The device tests later find that number in the last of the 8 ID
    // bytes each request carries.
    for (int i = 0; i < count; ++i) Fake().devices.push_back(MakeDevice(i + 1));
  }
  void AddUsers(int count) {
    std::lock_guard<std::mutex> hold(Fake().lock);
    for (int i = 0; i < count; ++i) Fake().users.push_back(MakeUser("user" + std::to_string(i)));
  }
  // One pass of the link: the next waiting command goes out.
  void Pump() { dc->PollAnswers(); }
  // Answers the last placed command of code with records of recordSize
  // (one per 8 or 16 request bytes), decodes the answer and places what it
  // queued.
  void AnswerLastQuery(int code, int requestItemSize, int recordSize) {
    const auto placed = Placed();
    ASSERT_FALSE(placed.empty());
    ASSERT_EQ(placed.back().code, code);
    // For example, a request of 256 bytes at 8 bytes per ID gives 32 records of 472 zero bytes in
    // the answer.
    const size_t records = placed.back().data.size() / requestItemSize;
    QueueAnswer(code, 0, std::vector<uint8_t>(records * recordSize, 0));
    // The first pass decodes the answer, which may queue a follow-up batch. The second pass places
    // it, so any next batch is the last placed command when this returns.
    dc->PollAnswers();
    dc->PollAnswers();
  }
  // The link drops the command in flight: past the answer limit, one pass.
  void LoseCommandInFlight() {
    // With no answer queued, moving the clock by exactly the answer limit makes the next pass
    // treat the command in flight as lost.
    now += CommandQueue::kAnswerLimit;
    dc->PollAnswers();
  }
  // Keeps only the request-end entries, in the order they were posted.
  std::vector<RequestEnd> Ends(const std::vector<Notification>& entries) {
    std::vector<RequestEnd> ends;
    for (const auto& n : entries)
      if (n.end) ends.push_back(*n.end);
    return ends;
  }
  std::vector<int32_t> Messages() {
    std::vector<int32_t> numbers;
    // TakePendingNotifications drains the pending list, so this helper and StatusLines consume
    // every entry, including those they do not return.
    for (const auto& n : dc->TakePendingNotifications()) numbers.push_back(n.message);
    return numbers;
  }
  std::vector<Notification> StatusLines() {
    std::vector<Notification> lines;
    for (auto& n : dc->TakePendingNotifications())
      if (n.message == NOTIFY_STATUS) lines.push_back(n);
    return lines;
  }

  // Members are destroyed in reverse order, so dc goes before the folder that holds its settings
  // files.
  TempFolder folder;
  std::shared_ptr<RecordingDeviceTable> table;
  CommandQueue::Clock::time_point now{};
  std::unique_ptr<DataCenter> dc;
};

// IDs go out 8 bytes each, at most 32 per request. Zero devices still place one empty request, and
// 65 devices split into 32, 32 and 1.
TEST_F(DataCenterTest, DeviceQueryGoesOutInBatchesOfThirtyTwo) {
  struct Case {
    int devices;
    std::vector<size_t> idsPerRequest;
  } cases[] = {{0, {0}}, {1, {1}}, {33, {32, 1}}, {64, {32, 32}}, {65, {32, 32, 1}}};
  for (const auto& c : cases) {
    // Calling SetUp again resets the fake and replaces the model, so each case starts with nothing
    // placed.
    SetUp();
    AddDevices(c.devices);
    // A result of 1 means the refresh went ahead. The test for a table that is not ready shows 0
    // when it cannot.
    ASSERT_EQ(dc->RefreshDevices(1), 1);
    Pump();
    std::vector<size_t> ids;
    // Placed() grows as each answer queues the next batch. The loop therefore answers batches
    // placed during earlier iterations, and it ends when an answer queues nothing more.
    for (size_t answered = 0; answered < Placed().size(); ++answered)
      AnswerLastQuery(pelmark::CMD_DEVICE_INFO, 8, 472);
    std::vector<uint8_t> allIds;
    for (const auto& p : Placed()) {
      EXPECT_EQ(p.code, pelmark::CMD_DEVICE_INFO);
      ids.push_back(p.data.size() / 8);
      allIds.insert(allIds.end(), p.data.begin(), p.data.end());
    }
    EXPECT_EQ(ids, c.idsPerRequest) << c.devices << " devices";
    // The device number sits in the last byte of each 8-byte ID. Checking byte 8*i+7 of the joined
    // requests shows that IDs go out in list order.
    for (int i = 0; i < c.devices; ++i) EXPECT_EQ(allIds[8 * i + 7], uint8_t(i + 1)) << "list order";
    EXPECT_EQ(table->InfoRecords(), static_cast<size_t>(c.devices));
    const auto messages = Messages();
    // There is one device-information notification per answered batch, but only one status line
    // for the whole query.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), NOTIFY_DEVICE_INFO),
              static_cast<long>(c.idsPerRequest.size()));
    EXPECT_EQ(std::count(messages.begin(), messages.end(), NOTIFY_STATUS), 1) << "success shown once";
  }
}

// RefreshDevices(0) places the first batch again only while no batch is in flight and none has
// been answered. RefreshDevices(1) starts a new query regardless.
TEST_F(DataCenterTest, PeriodicRefreshRepeatsTheFirstBatchOnlyUntilAnAnswerArrives) {
  AddDevices(3);
  dc->RefreshDevices(0);
  Pump();
  dc->RefreshDevices(0);
  Pump();
  EXPECT_EQ(Placed().size(), 1u) << "the first batch is still under way";
  LoseCommandInFlight();
  dc->RefreshDevices(0);
  Pump();
  EXPECT_EQ(Placed().size(), 2u);
  AnswerLastQuery(pelmark::CMD_DEVICE_INFO, 8, 472);
  dc->RefreshDevices(0);
  Pump();
  EXPECT_EQ(Placed().size(), 2u);
  dc->RefreshDevices(1);
  Pump();
  EXPECT_EQ(Placed().size(), 3u);
  // Each of the five refresh calls gave the table one live refresh of all three devices, whether
  // or not a batch went out.
  EXPECT_EQ(table->LiveRefreshes(), (std::vector<size_t>{3, 3, 3, 3, 3}));
}

// A lost batch of the device information query is asked for again with half
// as many IDs (down to 4); three answered batches in a row double the size
// again; after three resends the query waits for the next periodic refresh.
TEST_F(DataCenterTest, LostBatchesAreSentAgainSmallerAndTheQueryCompletes) {
  // Example for 40 devices with "ALLLLRAA": 32 are answered and the last 8 are placed. That batch
  // is lost and resent as 8, then 8, then 4 as the size halves. After the fourth loss the three
  // resends are used up, so a no-answer line is posted. The periodic refresh sends 4 again, which
  // are answered, and the final 4 follow.
  struct Case {
    int devices;
    std::string outcomes;  // per placed batch: A answered, L lost, R a periodic refresh first
    std::vector<size_t> idsPerBatch;
    int noAnswerLines;
  } cases[] = {
      {100, "ALAAAA", {32, 32, 16, 16, 16, 20}, 0},
      {130, "ALAAAAA", {32, 32, 16, 16, 16, 32, 18}, 0},
      {40, "ALLLLRAA", {32, 8, 8, 8, 4, 4, 4}, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    AddDevices(c.devices);
    dc->RefreshDevices(1);
    Pump();
    for (char outcome : c.outcomes) {
      if (outcome == 'A') {
        AnswerLastQuery(pelmark::CMD_DEVICE_INFO, 8, 472);
      } else if (outcome == 'L') {
        // The pass inside LoseCommandInFlight drops the batch and queues its resend, and this Pump
        // places it.
        LoseCommandInFlight();
        Pump();
      } else {
        dc->RefreshDevices(0);
        Pump();
      }
    }
    std::vector<size_t> ids;
    std::set<uint8_t> asked;
    for (const auto& p : Placed()) {
      ids.push_back(p.data.size() / 8);
      // Only the last byte of each ID is kept, so IDs sent again in a resend count once.
      for (size_t at = 0; at < p.data.size(); at += 8) asked.insert(p.data[at + 7]);
    }
    EXPECT_EQ(ids, c.idsPerBatch) << c.outcomes;
    EXPECT_EQ(asked.size(), static_cast<size_t>(c.devices)) << "every device asked for";
    EXPECT_FALSE(dc->CommandsWaiting()) << "the query has finished";
    int lines = 0;
    // Each matching no-answer line adds 1 and every other entry adds 0.
    for (const auto& n : dc->TakePendingNotifications()) lines += n.statusText == "获取设备信息失败：服务器无应答";
    EXPECT_EQ(lines, c.noAnswerLines) << c.outcomes;
  }
}

// Forty users go out as 32 answered and 8 lost. The 8 are resent at 16 bytes per name and then
// answered.
TEST_F(DataCenterTest, ALostUserBatchIsSentAgainAndTheListCompletes) {
  AddUsers(40);
  dc->RefreshUsers();
  Pump();
  AnswerLastQuery(pelmark::CMD_USER_INFO, 16, 832);
  LoseCommandInFlight();
  Pump();
  ASSERT_EQ(Placed().back().data.size(), 8u * 16) << "the 8 that were lost, in a batch of up to 16";
  AnswerLastQuery(pelmark::CMD_USER_INFO, 16, 832);
  // After the resend, both the decoded records in the model and the user-accounts view hold all 40
  // users.
  EXPECT_EQ(dc->Read([](const ModelState& m) { return m.userInfos.size(); }), 40u);
  EXPECT_EQ(dc->UserAccounts()->users.size(), 40u);
}

// For each request kind, losing the command posts that kind's own no-answer failure line. It is
// followed by an end with the id the call returned and the outcome not answered.
TEST_F(DataCenterTest, ARequestWithoutAnswerEndsWithALineThatSaysSo) {
  const struct {
    int32_t code;
    std::function<RequestId(DataCenter&)> ask;
    const char* line;
  } cases[] = {
      {pelmark::CMD_DELETE_USER, [](DataCenter& d) { return d.DeleteUser("sub1"); }, "删除子用户失败：服务器无应答"},
      {pelmark::CMD_SET_USER_INFO, [](DataCenter& d) { return d.SaveUser({}, ""); }, "设置用户信息失败：服务器无应答"},
      {pelmark::CMD_SET_PASSWORD, [](DataCenter& d) { return d.ChangePassword("newpass9"); }, "设置密码失败：服务器无应答"},
      {pelmark::CMD_SET_DEVICE_INFO, [](DataCenter& d) { return d.SaveDevice({}); }, "设置设备信息失败：服务器无应答"},
      {pelmark::CMD_DISPENSING_SUMMARY, [](DataCenter& d) { return d.QueryDispensing({2026, 1, 1, 1}); },
       "获取打料汇总信息失败：服务器无应答"},
      {pelmark::CMD_WEIGHT_HISTORY, [](DataCenter& d) { return d.QueryWeightHistory({"A1", {}, {}}); },
       "获取历史重量信息失败：服务器无应答"},
  };
  for (const auto& c : cases) {
    SetUp();
    const RequestId id = c.ask(*dc);
    Pump();
    ASSERT_EQ(Placed().back().code, c.code);
    LoseCommandInFlight();
    // No further Pump is needed, because the pass inside LoseCommandInFlight already posted both
    // entries.
    const auto entries = dc->TakePendingNotifications();
    ASSERT_EQ(entries.size(), 2u) << c.line;
    EXPECT_EQ(entries[0].statusText, c.line);
    EXPECT_EQ(entries[0].statusKind, STATUS_FAILURE);
    ASSERT_TRUE(entries[1].end);
    EXPECT_EQ(entries[1].end->id, id);
    EXPECT_EQ(entries[1].end->outcome, RequestOutcome::kNotAnswered);
  }
}

// A result code of 7 on the first batch ends the device query with one failure line. The query
// still counts as answered, so a later periodic refresh does not send its first batch again.
TEST_F(DataCenterTest, AFailedDeviceAnswerStopsTheQueryButCountsAsAnswered) {
  AddDevices(40);
  dc->RefreshDevices(1);
  QueueAnswer(pelmark::CMD_DEVICE_INFO, 7);
  dc->PollAnswers();
  dc->PollAnswers();
  const auto lines = StatusLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].statusText, "获取设备信息失败:错误码7!");
  EXPECT_EQ(lines[0].statusKind, STATUS_FAILURE);
  dc->RefreshDevices(0);
  Pump();
  EXPECT_EQ(Placed().size(), 1u) << "no follow-up and no new first batch";
}

// 943 bytes is one byte short of two 472-byte records. Only one record reaches the table, and the
// partial tail is dropped.
TEST_F(DataCenterTest, DeviceAnswerTakesWholeRecordsOnly) {
  AddDevices(2);
  dc->RefreshDevices(1);
  QueueAnswer(pelmark::CMD_DEVICE_INFO, 0, std::vector<uint8_t>(943, 0));
  dc->PollAnswers();
  EXPECT_EQ(table->InfoRecords(), 1u);
}

// The first refresh reads the two devices. With both fake tables no longer ready, both refresh
// calls return 0 and the devices already read stay in the model.
TEST_F(DataCenterTest, NoReadyTableOrNoLibraryChangesNothing) {
  AddDevices(2);
  ASSERT_EQ(dc->RefreshDevices(1), 1);
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().gprsReady = false;
    Fake().userReady = false;
  }
  EXPECT_EQ(dc->RefreshDevices(1), 0);
  EXPECT_EQ(dc->RefreshUsers(), 0);
  EXPECT_EQ(dc->Devices().size(), 2u);
}

TEST_F(DataCenterTest, CopiesTheDeviceRecordAsTheModelHoldsIt) {
  auto over = MakeDevice(1, "A1", 10'000'001);
  over[45] = 0xEE;   // library bytes are not copied
  over[203] = 0xEE;
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {over, MakeDevice(2, "A2", 10'000'000)};
  }
  dc->RefreshDevices(0);
  const auto devices = dc->Devices();
  ASSERT_EQ(devices.size(), 2u);
  // A remaining amount of 10'000'001 reads back as -1, while 10'000'000 is kept as it is.
  EXPECT_EQ(devices[0].Remaining(), -1);
  EXPECT_EQ(devices[1].Remaining(), 10'000'000);
  EXPECT_EQ(devices[0].bytes[45], 0);
  EXPECT_EQ(devices[0].bytes[203], 0);
  // LoadDeviceSlot returns 0 for slot 3, past the two devices, and for slot 1 once logged out.
  EXPECT_EQ(dc->LoadDeviceSlot(3), 0);
  dc->SetLoggedIn(false);
  EXPECT_EQ(dc->LoadDeviceSlot(1), 0);
}

// Forty users: the first request names 32 users at 16 bytes each. Its answer posts only a status
// line and places the last 8. The user-info notification comes after the final answer.
TEST_F(DataCenterTest, UserQueryNotifiesOnceAfterItsLastAnswer) {
  AddUsers(40);
  ASSERT_EQ(dc->RefreshUsers(), 1);
  Pump();
  ASSERT_EQ(Placed().size(), 1u);
  EXPECT_EQ(Placed()[0].data.size(), 32u * 16);
  AnswerLastQuery(pelmark::CMD_USER_INFO, 16, 832);
  EXPECT_EQ(Messages(), (std::vector<int32_t>{NOTIFY_STATUS}));
  ASSERT_EQ(Placed().size(), 2u);
  EXPECT_EQ(Placed()[1].data.size(), 8u * 16);
  // Each name is zero-padded in its 16-byte slot, so reading it as a C string gives just the name,
  // here the 33rd user.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Placed()[1].data.data())), "user32");
  AnswerLastQuery(pelmark::CMD_USER_INFO, 16, 832);
  EXPECT_EQ(Messages(), (std::vector<int32_t>{NOTIFY_USER_INFO}));
  EXPECT_EQ(dc->Read([](const ModelState& m) { return m.userInfos.size(); }), 40u);
  // The base records read from the user table are kept in the model alongside the decoded answers.
  EXPECT_EQ(dc->Read([](const ModelState& m) { return m.userBases[0].bytes[20]; }), 0x5A);
}

// RefreshUsers returns 0 while the user table is not ready, but the query is still pending. Once
// the table is ready, a periodic device refresh places the user query for all three users.
TEST_F(DataCenterTest, AUserQueryAskedForBeforeTheUserTableStartsOnceItIsThere) {
  AddUsers(3);
  AddDevices(1);
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().userReady = false;
  }
  EXPECT_EQ(dc->RefreshUsers(), 0);
  dc->RefreshDevices(1);
  Pump();
  AnswerLastQuery(pelmark::CMD_DEVICE_INFO, 8, 472);
  dc->RefreshDevices(0);
  Pump();
  EXPECT_EQ(Placed().back().code, pelmark::CMD_DEVICE_INFO) << "no user table yet: no user query";
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().userReady = true;
  }
  dc->RefreshDevices(0);
  Pump();
  ASSERT_EQ(Placed().back().code, pelmark::CMD_USER_INFO);
  EXPECT_EQ(Placed().back().data.size(), 3u * 16);
}

// With no users the query finishes without sending anything. A second call does not post the
// status line again.
TEST_F(DataCenterTest, EmptyUserTableIsReportedOnceAndSendsNothing) {
  dc->RefreshUsers();
  dc->RefreshUsers();
  const auto lines = StatusLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].statusText, "成功获取用户信息(无信息)！");
  EXPECT_EQ(lines[0].statusKind, STATUS_SUCCESS);
  EXPECT_TRUE(Placed().empty());
}

TEST_F(DataCenterTest, EveryFailedAnswerPostsItsTextAndNothingElse) {
  // Each polled code's answer with result 7 posts that code's failure prefix followed by "7!". It
  // posts nothing else and places no follow-up.
  for (int32_t code : kPolledCommands) {
    QueueAnswer(code, 7);
    dc->PollAnswers();
    const auto entries = dc->TakePendingNotifications();
    ASSERT_EQ(entries.size(), 1u) << std::hex << code;
    EXPECT_EQ(entries[0].message, NOTIFY_STATUS);
    EXPECT_EQ(entries[0].statusText, std::string(StatusTextsOf(code).failurePrefix) + "7!");
    EXPECT_EQ(entries[0].statusKind, STATUS_FAILURE);
  }
  EXPECT_TRUE(Placed().empty());
}

// Composes a user record in the form the user-information answer carries, so tests can feed
// answers the decoder accepts.
std::vector<uint8_t> UserRecordBytes(const std::string& name, const std::string& company = "") {
  UserInfoDraft draft;
  draft.userName = name;
  draft.companyName = company;
  const UserInfoRecord record = UserInfoRecord::Compose(draft);
  return std::vector<uint8_t>(record.bytes.begin(), record.bytes.end());
}

// The user list as the answers of one user query leave it.
void LoadUsers(DataCenter& dc, const std::vector<std::string>& names) {
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().users.clear();
    for (const auto& name : names) Fake().users.push_back(MakeUser(name));
  }
  dc.RefreshUsers();
  std::vector<uint8_t> records;
  for (const auto& name : names) {
    const auto bytes = UserRecordBytes(name);
    records.insert(records.end(), bytes.begin(), bytes.end());
  }
  QueueAnswer(pelmark::CMD_USER_INFO, 0, records);
  // One pass places the user query and decodes the queued answer, as the delete tests below also
  // rely on. The notifications are drained so that tests see only their own.
  dc.PollAnswers();
  dc.TakePendingNotifications();
}

// Lists the names in the order the user-accounts view holds them.
std::vector<std::string> UserNames(const DataCenter& dc) {
  std::vector<std::string> names;
  for (const auto& user : dc.UserAccounts()->users) names.push_back(user.name);
  return names;
}

// Deleting sub2 removes its row and posts the user-info notification. An unknown name leaves the
// list unchanged and posts the unknown-user notification. Both cases post the success line first
// and end answered.
TEST_F(DataCenterTest, DeleteUserRemovesTheFirstRecordOfItsOwnName) {
  struct Case {
    const char* name;
    int32_t notification;
    std::vector<std::string> left;
  } cases[] = {{"sub2", NOTIFY_USER_INFO, {"sub1", "sub3"}},
               {"nobody", NOTIFY_DELETED_USER_UNKNOWN, {"sub1", "sub2", "sub3"}}};
  for (const auto& c : cases) {
    // There is no SetUp between cases: LoadUsers replaces the fake list and reloads it, so each
    // case starts from all three users.
    LoadUsers(*dc, {"sub1", "sub2", "sub3"});
    const RequestId id = dc->DeleteUser(c.name);
    QueueAnswer(pelmark::CMD_DELETE_USER, 0);
    Pump();
    ASSERT_EQ(Placed().back().code, pelmark::CMD_DELETE_USER);
    const auto entries = dc->TakePendingNotifications();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].statusText, "成功删除子用户！");
    EXPECT_EQ(entries[1].message, c.notification);
    ASSERT_TRUE(entries[2].end);
    EXPECT_EQ(entries[2].end->id, id);
    EXPECT_TRUE(entries[2].end->Answered());
    EXPECT_EQ(UserNames(*dc), c.left);
  }
}

// Each deletion's answer removes the name its own request carried. Answering the two requests in
// turn removes sub3 and sub1 and leaves only sub2.
TEST_F(DataCenterTest, TwoDeletionsEachRemoveTheUserOfTheirOwnRequest) {
  LoadUsers(*dc, {"sub1", "sub2", "sub3"});
  dc->DeleteUser("sub3");
  dc->DeleteUser("sub1");
  for (int i = 0; i < 2; ++i) {
    QueueAnswer(pelmark::CMD_DELETE_USER, 0);
    Pump();
  }
  EXPECT_EQ(UserNames(*dc), std::vector<std::string>{"sub2"});
}

// After a save, the saved name alone is queried again. Its answer replaces the row of the previous
// name, or is appended when the previous name is empty.
TEST_F(DataCenterTest, SavedUserIsAskedForAgainAndReplacesItsRow) {
  struct Case {
    const char* previous;
    const char* saved;
    std::vector<std::string> names;
  } cases[] = {
      {"", "newsub", {"sub1", "sub2", "newsub"}},   // a new user is added
      {"sub2", "sub2", {"sub1", "sub2"}},           // a change keeps one row
      {"sub2", "renamed", {"sub1", "renamed"}},     // a rename leaves no old row
  };
  for (const auto& c : cases) {
    SetUp();
    LoadUsers(*dc, {"sub1", "sub2"});
    UserInfoDraft draft;
    draft.userName = c.saved;
    dc->SaveUser(draft, c.previous);
    QueueAnswer(pelmark::CMD_SET_USER_INFO, 0);
    Pump();
    // The first pass places the save and decodes its answer, which queues the user query. The
    // second pass places that query.
    Pump();
    ASSERT_EQ(Placed().back().code, pelmark::CMD_USER_INFO);
    EXPECT_EQ(Placed().back().data.size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Placed().back().data.data())), c.saved);
    const auto entries = dc->TakePendingNotifications();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].statusText, "用户信息设置成功！");
    EXPECT_EQ(entries[1].message, NOTIFY_USER_INFO_SET);
    EXPECT_TRUE(entries[2].end && entries[2].end->Answered());
    // The company "changed" shows that the row comes from this answer and not from LoadUsers.
    QueueAnswer(pelmark::CMD_USER_INFO, 0, UserRecordBytes(c.saved, "changed"));
    Pump();
    EXPECT_EQ(UserNames(*dc), c.names) << c.previous << " -> " << c.saved;
    EXPECT_EQ(dc->UserAccounts()->users.back().companyName, "changed");
  }
}

// The prompt runs after the new password is in the settings and after the status line is queued.
// The status line is the only pending entry at that point, which the callback drains. Afterwards
// only the password-set notification and the end remain.
TEST_F(DataCenterTest, SetPasswordAdoptsThePasswordOfItsRequestBeforeThePrompt) {
  std::vector<std::string> prompts;
  dc->SetPasswordChangedPrompt([&](const std::string& text) {
    prompts.push_back(text);
    EXPECT_EQ(dc->Settings().password, "newpass9");
    EXPECT_EQ(dc->TakePendingNotifications().size(), 1u) << "the status line comes first";
  });
  dc->ChangePassword("newpass9");
  QueueAnswer(pelmark::CMD_SET_PASSWORD, 0);
  Pump();
  EXPECT_EQ(prompts, (std::vector<std::string>{"密码设置成功！\r\n请退出软件重新登录！"}));
  EXPECT_EQ(Messages(), (std::vector<int32_t>{NOTIFY_PASSWORD_SET, NOTIFY_REQUEST_END}));
}

// An answered save places a new device query. The placed list is the first query's batch, the
// save, and then the new query.
TEST_F(DataCenterTest, SetDeviceInfoStartsANewDeviceQuery) {
  AddDevices(2);
  dc->RefreshDevices(1);
  Pump();
  AnswerLastQuery(pelmark::CMD_DEVICE_INFO, 8, 472);
  dc->TakePendingNotifications();
  DeviceSettingsDraft draft;
  draft.instrumentIdText = "D0 00 00 00 00 00 00 01";
  dc->SaveDevice(draft);
  QueueAnswer(pelmark::CMD_SET_DEVICE_INFO, 0);
  Pump();
  Pump();
  ASSERT_EQ(Placed().size(), 3u);
  EXPECT_EQ(Placed()[1].code, pelmark::CMD_SET_DEVICE_INFO);
  EXPECT_EQ(Placed()[2].code, pelmark::CMD_DEVICE_INFO);
  const auto entries = dc->TakePendingNotifications();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].statusText, "设备信息设置成功！");
  EXPECT_EQ(entries[1].message, NOTIFY_DEVICE_INFO_SET);
  EXPECT_TRUE(entries[2].end && entries[2].end->Answered());
}

TEST_F(DataCenterTest, DispensingAndWeightHistoryEndWithTheirTables) {
  // The summary layout built here is a tank count of 1 and a day count of 2, an 8-byte label, then
  // one int32 per day. Offset 20 is the second day of the only tank, which is amounts[0][1].
  std::vector<uint8_t> dispensing(8 + 8 + 4 * 2, 0);
  pelmark::PutI32(dispensing.data(), 1);
  pelmark::PutI32(dispensing.data() + 4, 2);
  dispensing[8] = 'A';
  pelmark::PutI32(dispensing.data() + 20, 42);  // day 1
  const RequestId dispensingId = dc->QueryDispensing({2026, 1, 1, 2});
  const RequestId historyId = dc->QueryWeightHistory({"A1", {}, {}});
  QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, 0, dispensing);
  Pump();
  // Each history row is 24 bytes, so 2400 bytes make 100 rows, and the status line reports that
  // count.
  QueueAnswer(pelmark::CMD_WEIGHT_HISTORY, 0, std::vector<uint8_t>(24 * 100, 0));
  Pump();
  const auto entries = dc->TakePendingNotifications();
  // Each request posts its status line, its notification and then its end, in that order.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].statusText, "打料汇总信息获取成功！");
  EXPECT_EQ(entries[1].message, NOTIFY_DISPENSING);
  ASSERT_TRUE(entries[2].end && entries[2].end->dispensing);
  EXPECT_EQ(entries[2].end->id, dispensingId);
  EXPECT_EQ(entries[2].end->dispensing->labels[0], "A");
  EXPECT_EQ(entries[2].end->dispensing->amounts[0][1], 42);
  EXPECT_EQ(entries[3].statusText, "历史重量信息获取成功，共100条数据信息！");
  EXPECT_EQ(entries[4].message, NOTIFY_WEIGHT_HISTORY);
  ASSERT_TRUE(entries[5].end && entries[5].end->history);
  EXPECT_EQ(entries[5].end->id, historyId);
  EXPECT_EQ(entries[5].end->history->size(), 100u);
}

// A fleet larger than one dispensing request may name is asked for in parts
// of 500 tanks, one after the other; the operator's request ends once, with
// every row, or with the first part that failed.
TEST_F(DataCenterTest, DispensingOfALargeFleetIsAskedForInPartsAndEndsOnce) {
  // 629 tanks split into parts of 500 and 129. A refused first part ends the request without
  // placing the second. A lost second part ends it as not answered; its status line is counted but
  // its text is not checked.
  constexpr int kLost = -1;
  struct Case {
    const char* what;
    std::vector<int32_t> results;  // per part placed: a result code, or kLost
    RequestOutcome outcome;
    std::vector<size_t> tanksPerPart;
    const char* statusText;
  } cases[] = {
      {"every part answered", {0, 0}, RequestOutcome::kAnswered, {500, 129}, "打料汇总信息获取成功！"},
      {"the first part refused", {0x99}, RequestOutcome::kRefused, {500}, "打料汇总信息获取失败:错误码153!"},
      {"the second part refused", {0, 0x99}, RequestOutcome::kRefused, {500, 129}, "打料汇总信息获取失败:错误码153!"},
      {"the second part lost", {0, kLost}, RequestOutcome::kNotAnswered, {500, 129}, nullptr},
  };
  for (const auto& c : cases) {
    SetUp();
    {
      std::lock_guard<std::mutex> hold(Fake().lock);
      for (int i = 0; i < 629; ++i) Fake().devices.push_back(MakeDevice(i + 1, "T" + std::to_string(i)));
    }
    dc->RefreshDevices(1);
    Pump();
    // Answers device batches until the last placed command is something else, with a cap of 100.
    // 629 devices take 20 batches of 32.
    for (int batch = 0; batch < 100 && Placed().back().code == pelmark::CMD_DEVICE_INFO; ++batch)
      AnswerLastQuery(pelmark::CMD_DEVICE_INFO, 8, 472);
    dc->TakePendingNotifications();
    const size_t before = Placed().size();

    const RequestId id = dc->QueryDispensing({2026, 12, 1, 2});
    Pump();
    for (int32_t result : c.results) {
      const PlacedCommand part = Placed().back();
      ASSERT_EQ(part.code, pelmark::CMD_DISPENSING_SUMMARY) << c.what;
      if (result == kLost) {
        LoseCommandInFlight();
        continue;
      }
      // Answers every tank the part names with 7 kg on the second day.
      const size_t n = (part.data.size() - 12) / 8;
      // The answer holds an 8-byte header, n labels, then the amounts day by day. Tank i's
      // second-day amount sits at 8 + 8n + 4(n + i).
      std::vector<uint8_t> answer(8 + 8 * n + 4 * 2 * n, 0);
      pelmark::PutI32(answer.data(), static_cast<int32_t>(n));
      pelmark::PutI32(answer.data() + 4, 2);
      std::copy(part.data.begin() + 12, part.data.end(), answer.begin() + 8);
      for (size_t i = 0; i < n; ++i) pelmark::PutI32(answer.data() + 8 + 8 * n + 4 * (n + i), 7);
      // Refused parts are answered with no data.
      QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, result, result == 0 ? answer : std::vector<uint8_t>{});
      Pump();
      // The second pass places the next part when the first pass queued one.
      Pump();
    }

    std::vector<size_t> tanksPerPart;
    for (size_t i = before; i < Placed().size(); ++i) {
      EXPECT_EQ(Placed()[i].code, pelmark::CMD_DISPENSING_SUMMARY) << c.what;
      tanksPerPart.push_back((Placed()[i].data.size() - 12) / 8);
    }
    EXPECT_EQ(tanksPerPart, c.tanksPerPart) << c.what;
    const auto entries = dc->TakePendingNotifications();
    const auto ends = Ends(entries);
    ASSERT_EQ(ends.size(), 1u) << c.what;
    EXPECT_EQ(ends[0].id, id) << c.what;
    EXPECT_EQ(ends[0].outcome, c.outcome) << c.what;
    std::vector<std::string> lines;
    for (const auto& n : entries)
      if (n.message == NOTIFY_STATUS) lines.push_back(n.statusText);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    if (c.statusText) {
      EXPECT_EQ(lines[0], c.statusText) << c.what;
    }
    // Only a fully answered request carries the joined table. Its labels run on across the
    // 500-tank boundary, up to T628.
    if (c.outcome != RequestOutcome::kAnswered) continue;
    ASSERT_TRUE(ends[0].dispensing) << c.what;
    const DispensingTable& table = *ends[0].dispensing;
    ASSERT_EQ(table.tanks, 629);
    EXPECT_EQ(table.labels[0], "T0");
    EXPECT_EQ(table.labels[500], "T500");
    EXPECT_EQ(table.labels[628], "T628");
    EXPECT_EQ(table.amounts[628][1], 7);
  }
}

// While logged out, no placement attempt reaches the link, and the request ends as not sent with
// no status line.
TEST_F(DataCenterTest, RequestsAreSilentWhileNotLoggedIn) {
  dc->SetLoggedIn(false);
  const RequestId id = dc->DeleteUser("sub1");
  Pump();
  EXPECT_EQ(Fake().placeAttempts, 0);
  const auto entries = dc->TakePendingNotifications();
  ASSERT_EQ(entries.size(), 1u) << "the request's end, no status line";
  ASSERT_TRUE(entries[0].end);
  EXPECT_EQ(entries[0].end->id, id);
  EXPECT_EQ(entries[0].end->outcome, RequestOutcome::kNotSent);
}

// A busy mailbox refuses every placement. At 4900 ms the command is still waiting, and at 5000 ms
// it is given up with the communication failure line and a not-sent end.
TEST_F(DataCenterTest, ACommandThatCannotBePlacedForFiveSecondsIsGivenUp) {
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().mailboxBusy = true;
  }
  const RequestId id = dc->DeleteUser("sub1");
  Pump();
  now += std::chrono::milliseconds(4900);
  Pump();
  EXPECT_TRUE(StatusLines().empty()) << "still trying";
  now += std::chrono::milliseconds(100);
  Pump();
  const auto entries = dc->TakePendingNotifications();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].statusText, "通讯异常！命令传送不成功！");
  EXPECT_EQ(entries[0].statusKind, STATUS_FAILURE);
  ASSERT_TRUE(entries[1].end);
  EXPECT_EQ(entries[1].end->id, id);
  EXPECT_EQ(entries[1].end->outcome, RequestOutcome::kNotSent);
}

// Two lines posted before any delivery stay separate entries, in order, each with its own text and
// kind.
TEST_F(DataCenterTest, TwoStatusLinesBeforeDeliveryKeepTheirOwnTexts) {
  dc->PostStatus("first", STATUS_SUCCESS);
  dc->PostStatus("second", STATUS_FAILURE);
  const auto lines = StatusLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].statusText, "first");
  EXPECT_EQ(lines[0].statusKind, STATUS_SUCCESS);
  EXPECT_EQ(lines[1].statusText, "second");
}

// A remaining amount equal to the fourth argument counts as low, and one above it does not;
// 10'000'001 is an abnormal reading. Each scan raises at most one alarm per kind, in list order,
// so C3's low alarm waits for the second scan.
TEST_F(DataCenterTest, AlarmsRaiseOnePerKindAndScanInListOrderAsStatusLines) {
  auto id = MakeDevice(0, "A1", 500, 500);
  // Setting the 8 ID bytes makes them show in A1's alarm line.
  for (int i = 0; i < 8; ++i) id[i] = uint8_t(i + 1);
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "OK", 501, 500), id, MakeDevice(3, "B2", 10'000'001, 0),
                      MakeDevice(4, "C3", -5, -5), MakeDevice(5, "OK2", 0, -1)};
  }
  dc->RefreshDevices(0);
  dc->TakePendingNotifications();
  struct Line {
    int64_t alarmId;
    std::string text;
    int32_t kind;
  };
  const std::vector<std::vector<Line>> expected = {
      {{0, "登录时离线设备：0台", STATUS_SUCCESS},
       {1, "缺料报警    罐号:A1     仪表ID：01 02 03 04 05 06 07 08", STATUS_FAILURE},
       {2, "读数异常    罐号:B2     仪表ID：D0 00 00 00 00 00 00 03", STATUS_FAILURE}},
      {{3, "缺料报警    罐号:C3     仪表ID：D0 00 00 00 00 00 00 04", STATUS_FAILURE}},
  };
  for (const std::vector<Line>& lines : expected) {
    ASSERT_TRUE(dc->CheckLowMaterial());
    const auto posted = dc->TakePendingNotifications();
    // Each scan posts its status lines and then one alarms notification.
    ASSERT_EQ(posted.size(), lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(posted[i].message, NOTIFY_STATUS);
      EXPECT_EQ(posted[i].alarmId, lines[i].alarmId);
      EXPECT_EQ(posted[i].statusText, lines[i].text);
      EXPECT_EQ(posted[i].statusKind, lines[i].kind);
    }
    EXPECT_EQ(posted.back().message, NOTIFY_ALARMS);
  }
  // The three raised alarms are all still unacknowledged.
  EXPECT_EQ(dc->UnacknowledgedAlarms(), 3);
  // Still low at the next refresh: nothing new, nothing posted.
  dc->RefreshDevices(0);
  EXPECT_FALSE(dc->CheckLowMaterial());
  EXPECT_TRUE(dc->TakePendingNotifications().empty());
}

// 离线报警 is for a tank that goes offline during the run: the tanks offline
// at login are counted in one line, and a tank the server marks long-term
// offline (in its live record, or in the information answer that came
// since) raises none.
TEST_F(DataCenterTest, OfflineAlarmsAreForTanksThatGoOfflineDuringTheRun) {
  // Builds a tank with the online and long-term-offline flags set in its live record.
  const auto tank = [](int index, const std::string& tankNo, bool online, bool longOffline) {
    auto device = MakeDevice(index, tankNo, 5'000, 500);
    device[pelmark::gprs_base_info::kOnline] = online ? 1 : 0;
    device[pelmark::gprs_base_info::kLongOffline] = longOffline ? 1 : 0;
    return device;
  };
  const auto list = [&](std::vector<std::array<uint8_t, 208>> devices) {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = std::move(devices);
  };
  // Each scan runs one refresh, one pass and one alarm check. It cuts every status line at its
  // first five-space gap, so only the kind and tank number are compared.
  const auto scan = [&] {
    EXPECT_EQ(dc->RefreshDevices(0), 1);
    Pump();  // the first batch of the information query goes out
    dc->CheckLowMaterial();
    std::vector<std::pair<std::string, int32_t>> lines;
    for (const Notification& n : StatusLines())
      lines.emplace_back(n.statusText.substr(0, n.statusText.find("     ")), n.statusKind);
    return lines;
  };
  using Lines = std::vector<std::pair<std::string, int32_t>>;

  list({tank(1, "A1", false, false), tank(2, "B2", false, true), tank(3, "C3", true, false),
        tank(4, "D4", true, false), tank(5, "E5", true, true)});
  // A1 and B2 are offline at login, giving 2, and the line is a failure. Five tanks at 5000
  // against 500 are not low. The second scan raises nothing new.
  EXPECT_EQ(scan(), (Lines{{"登录时离线设备：2台", STATUS_FAILURE}}));
  EXPECT_EQ(scan(), Lines{});

  // The information answer marks D4 long-term offline, its live record does not.
  std::vector<uint8_t> record(pelmark::kDeviceInfoRecordSize, 0);
  const auto d4 = tank(4, "D4", true, false);
  std::copy(d4.begin(), d4.begin() + 8, record.begin());
  record[pelmark::device_info_record::kOnline] = 1;
  record[pelmark::device_info_record::kLongOffline] = 1;
  // The answer is one record carrying D4's ID bytes. Two passes decode it and place whatever
  // follows.
  QueueAnswer(pelmark::CMD_DEVICE_INFO, 0, record);
  dc->PollAnswers();
  dc->PollAnswers();
  ASSERT_EQ(StatusLines().size(), 1u);  // its success line

  list({tank(1, "A1", false, false), tank(2, "B2", false, true), tank(3, "C3", false, false),
        tank(4, "D4", false, false), tank(5, "E5", false, true)});
  // A1 and B2 were offline since login, B2 and E5 are marked long-term in their live records, and
  // D4 is marked in the answer. Only C3 went offline during the run.
  EXPECT_EQ(scan(), (Lines{{"离线报警    罐号:C3", STATUS_FAILURE}}));
  list({tank(1, "A1", true, false), tank(2, "B2", false, true), tank(3, "C3", false, false),
        tank(4, "D4", false, false), tank(5, "E5", false, true)});
  EXPECT_EQ(scan(), Lines{});
  list({tank(1, "A1", false, false), tank(2, "B2", false, true), tank(3, "C3", false, false),
        tank(4, "D4", false, false), tank(5, "E5", false, true)});
  // After A1 came online, going offline again makes it a tank that went offline during the run, so
  // it raises an alarm.
  EXPECT_EQ(scan(), (Lines{{"离线报警    罐号:A1", STATUS_FAILURE}}));
}

// Both tanks are low. Each check raises one alarm, so two checks give two alarms.
TEST_F(DataCenterTest, AcknowledgementIsTheSessionUsersAndPostedOnce) {
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500), MakeDevice(2, "B2", 100, 500)};
  }
  ASSERT_TRUE(dc->StartSession("值班员", "pw"));
  dc->RefreshDevices(0);
  ASSERT_TRUE(dc->CheckLowMaterial());
  ASSERT_TRUE(dc->CheckLowMaterial());
  dc->TakePendingNotifications();
  ASSERT_EQ(dc->Alarms().size(), 2u);

  // Id 7 matches no alarm, so only alarm 2 is acknowledged and counted. Repeating the
  // acknowledgement returns 0 and posts nothing.
  EXPECT_EQ(dc->AcknowledgeAlarms({2, 7}), 1);
  EXPECT_EQ(Messages(), std::vector<int32_t>{NOTIFY_ALARMS});
  EXPECT_EQ(dc->AcknowledgeAlarms({2}), 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(dc->UnacknowledgedAlarms(), 1);
  const auto alarms = dc->Alarms();
  ASSERT_EQ(alarms.size(), 2u);
  EXPECT_FALSE(alarms[0].Acknowledged());
  EXPECT_EQ(alarms[1].acknowledgedBy, "值班员");
  EXPECT_FALSE(dc->KeepsAlarms()) << "an injected device table has no database";
}

// Once A1's amount rises above its threshold, the alarm is cleared. The check returns false but
// still posts the alarms notification, without a status line.
TEST_F(DataCenterTest, AClearedAlarmIsPostedWithoutAStatusLine) {
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500)};
  }
  dc->RefreshDevices(0);
  ASSERT_TRUE(dc->CheckLowMaterial());
  dc->TakePendingNotifications();
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 5000, 500)};
  }
  dc->RefreshDevices(0);
  dc->TakePendingNotifications();
  EXPECT_FALSE(dc->CheckLowMaterial());
  EXPECT_EQ(Messages(), std::vector<int32_t>{NOTIFY_ALARMS});
  EXPECT_TRUE(dc->Alarms()[0].Cleared());
}

// Destroying the model terminates the link exactly once.
TEST_F(DataCenterTest, DestructionTerminatesTheLink) {
  dc.reset();
  EXPECT_EQ(Fake().terminateCalls, 1);
}

// With the library missing, the binding is unavailable, both refreshes return 0 and login fails. A
// command queued anyway is never placed.
TEST(DataCenterWithoutLibrary, ReportsEverythingAsFailed) {
  ResetFake();
  TempFolder folder;
  DataCenterOptions options;
  options.libraryName = "libpelmark-that-does-not-exist.so";
  options.deviceTable = std::make_shared<RecordingDeviceTable>();
  options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
  options.settingsLocation.keyPath = (folder.Path() / "key").string();
  CommandQueue::Clock::time_point now{};
  options.steadyClock = [&now] { return now; };
  DataCenter dc(options);
  EXPECT_FALSE(dc.Binding().Available());
  EXPECT_EQ(dc.RefreshDevices(1), 0);
  EXPECT_EQ(dc.RefreshUsers(), 0);
  EXPECT_FALSE(dc.StartSession("demo", "demo1234"));
  EXPECT_FALSE(dc.LinkLoggedIn());
  dc.PollAnswers();
  // Forcing logged-in makes ChangePassword queue a command instead of ending at once as not sent.
  dc.SetLoggedIn(true);
  dc.ChangePassword("newpass9");
  dc.PollAnswers();
  // Moving the clock by exactly the place limit makes the next pass give the command up.
  now += CommandQueue::kPlaceLimit;
  dc.PollAnswers();
  const auto entries = dc.TakePendingNotifications();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].statusText, "通讯异常！命令传送不成功！");
  EXPECT_EQ(entries[1].end->outcome, RequestOutcome::kNotSent);
}

}  // namespace
}  // namespace quarnel
