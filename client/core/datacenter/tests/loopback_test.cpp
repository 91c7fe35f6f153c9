// The data center with its own threads against the real link library and the
// real data server on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <thread>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/device_settings_request.h"
#include "core/datacenter/dispensing_summary.h"
#include "core/datacenter/tests/model_test_support.h"
#include "server_process.h"
#include "core/datacenter/text_requests.h"
#include "core/datacenter/user_info_record.h"
#include "core/datacenter/weight_history.h"

namespace quarnel {
namespace {

using namespace std::chrono_literals;

// Everything the two panes received, with a bounded wait for more.
class Panes {
 public:
  class Receiver final : public INotificationReceiver {
   public:
    explicit Receiver(Panes& owner) : owner_(owner) {}
    void OnNotification(const Notification& n) override { owner_.Add(n); }

   private:
    Panes& owner_;
  };

  void Add(const Notification& n) {
    std::lock_guard<std::mutex> hold(lock_);
    received_.push_back(n);
    changed_.notify_all();
  }
  // Waits until pred holds for the entries received so far; false after a
  // generous bound, so that a fault fails the test instead of hanging it.
  bool WaitUntil(const std::function<bool(const std::vector<Notification>&)>& pred,
                 std::chrono::seconds bound = 15s) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, bound, [&] { return pred(received_); });
  }
  bool WaitCount(int32_t message, long count) {
    return WaitUntil([&](const std::vector<Notification>& all) { return Count(all, message) >= count; });
  }
  // The end of one request, once it has arrived.
  std::optional<RequestEnd> WaitEnd(RequestId id) {
    std::optional<RequestEnd> end;
    WaitUntil([&](const std::vector<Notification>& all) {
      for (const auto& n : all)
        if (n.end && n.end->id == id) end = *n.end;
      return end.has_value();
    });
    return end;
  }
  bool WaitStatus(const std::string& text) {
    return WaitUntil([&](const std::vector<Notification>& all) {
      return std::any_of(all.begin(), all.end(), [&](const Notification& n) { return n.statusText == text; });
    });
  }
  static long Count(const std::vector<Notification>& all, int32_t message) {
    return std::count_if(all.begin(), all.end(), [&](const Notification& n) { return n.message == message; });
  }
  std::vector<Notification> All() {
    std::lock_guard<std::mutex> hold(lock_);
    return received_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<Notification> received_;
};

class LoopbackTest : public ::testing::Test {
 protected:
  // A world of the given size served by a fresh server, and a logged-in data
  // center with its threads running; only the current pane is recorded.
  // worldArgs: CAPACITY and ALARM of dc_test_world; serverArgs may ask for
  // --simulate (off otherwise).
  void Start(int devices, int subUsers, int low, std::vector<std::string> serverArgs = {},
             const std::string& worldArgs = "") {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir_ = cwd;
    ASSERT_EQ(chdir(folder_.Path().c_str()), 0);  // the library's cache files land here
    const std::string db = (folder_.Path() / "server.db").string();
    const std::string build = std::string(TEST_WORLD_BINARY) + " " + db + " " + std::to_string(devices) + " " +
                              std::to_string(subUsers) + " " + std::to_string(low) + " " + worldArgs;
    ASSERT_EQ(std::system(build.c_str()), 0);
    serverArgs.insert(serverArgs.end(), {"--db", db});
    if (std::find(serverArgs.begin(), serverArgs.end(), "--simulate") == serverArgs.end())
      serverArgs.push_back("--no-simulate");
    server_ = std::make_unique<sandrel::testing::ServerProcess>(SERVER_BINARY, serverArgs, folder_.Path().string());
    ASSERT_TRUE(server_->Started()) << server_->ErrorOutput();

    DataCenterOptions& options = options_;
    options.libraryName = PELMARK_LIBRARY_PATH;
    options.settingsLocation.iniPath = (folder_.Path() / "config.ini").string();
    options.settingsLocation.keyPath = (folder_.Path() / "key").string();
    options.databaseFolder = (folder_.Path() / "DataBase").string();
    ClientSettings settings;
    settings.ip = "127.0.0.1";
    settings.port = std::to_string(server_->DataPort());
    ASSERT_TRUE(WriteSettings(settings, options.settingsLocation));
    ASSERT_NO_FATAL_FAILURE(LogIn());
  }

  // A data center of the options above, logged in with its threads running.
  void LogIn(const std::string& user = "bigboss", const std::string& password = "secret99") {
    dc_ = std::make_unique<DataCenter>(options_);
    ASSERT_TRUE(dc_->Binding().Available());
    dc_->SetNotificationReceiver(std::make_shared<Panes::Receiver>(panes_));
    ASSERT_TRUE(dc_->StartSession(user, password));
    for (int i = 0; i < 100 && !dc_->LinkLoggedIn(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(dc_->LinkLoggedIn());
    dc_->SetLoggedIn(true);
    dc_->StartThreads();
  }

  void TearDown() override {
    if (dc_) dc_->Shutdown();
    dc_.reset();
    if (server_) server_->Stop();
    if (!previousDir_.empty()) {
      EXPECT_EQ(chdir(previousDir_.c_str()), 0);
    }
  }

  // Retries a refresh until the library's table is ready.
  void RefreshUntilReady(const std::function<int()>& refresh) {
    for (int i = 0; i < 150 && refresh() != 1; ++i) std::this_thread::sleep_for(100ms);
  }

  testing::TempFolder folder_;
  DataCenterOptions options_;
  std::string previousDir_;
  std::unique_ptr<sandrel::testing::ServerProcess> server_;
  std::unique_ptr<DataCenter> dc_;
  Panes panes_;
};

TEST_F(LoopbackTest, DeviceAndUserQueriesRunInBatchesOfThirtyTwo) {
  Start(33, 40, 0);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  ASSERT_EQ(dc_->Devices().size(), 33u);
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DEVICE_INFO, 2));
  EXPECT_TRUE(panes_.WaitStatus("成功获取设备信息！"));
  std::vector<DeviceRecord> rows;
  ASSERT_TRUE(dc_->Store()->LoadDevices(rows, "罐号"));
  ASSERT_EQ(rows.size(), 33u);
  EXPECT_EQ(rows[32].tankNo, "T033");
  EXPECT_EQ(rows[32].companyName, "Company");

  RefreshUntilReady([&] { return dc_->RefreshUsers(); });
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_USER_INFO, 1));
  ASSERT_EQ(dc_->UserAccounts()->users.size(), 40u);
  EXPECT_EQ(dc_->UserAccounts()->users[39].name, "sub39");
  // Nothing more is on its way: a device refresh now sends no new query.
  dc_->RefreshDevices(0);
  EXPECT_EQ(Panes::Count(panes_.All(), NOTIFY_USER_INFO), 1);
  EXPECT_EQ(Panes::Count(panes_.All(), NOTIFY_DEVICE_INFO), 2);
}

TEST_F(LoopbackTest, EachCommandReportsItsResultAndNotifies) {
  Start(3, 2, 0);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DEVICE_INFO, 1));
  RefreshUntilReady([&] { return dc_->RefreshUsers(); });
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_USER_INFO, 1));

  const RequestId deletion = dc_->DeleteUser("sub01");
  ASSERT_TRUE(panes_.WaitStatus("成功删除子用户！"));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_USER_INFO, 2));
  EXPECT_TRUE(panes_.WaitEnd(deletion)->Answered());
  EXPECT_EQ(dc_->UserAccounts()->users.size(), 1u);

  UserInfoDraft draft;
  draft.userName = "newsub";
  draft.password = "newpass1";
  draft.contactPerson = "张三";
  draft.changed = {2026, 12, 15};
  draft.devices = {InstrumentIdFromBytes(dc_->Devices()[0].InstrumentId())};
  dc_->SaveUser(draft, "");
  ASSERT_TRUE(panes_.WaitStatus("用户信息设置成功！"));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_USER_INFO_SET, 1));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_USER_INFO, 3));  // the re-query's answer
  const UserAccount added = dc_->UserAccounts()->users.back();
  EXPECT_EQ(added.name, "newsub");
  EXPECT_EQ(added.contactPerson, "张三");
  EXPECT_EQ(added.deviceCount, 1);

  DeviceSettingsDraft device;
  device.instrumentIdText = "A0 00 00 00 00 00 00 02";
  device.tankNo = "T002";
  device.companyName = "新公司";
  device.alarmWeightKg = 1500;
  dc_->SaveDevice(device);
  ASSERT_TRUE(panes_.WaitStatus("设备信息设置成功！"));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DEVICE_INFO_SET, 1));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DEVICE_INFO, 2));  // the new query after the change
  EXPECT_EQ(dc_->Store()->FindDeviceByTank("T002").companyName, "新公司");

  const RequestId dispensing = dc_->QueryDispensing({2026, 12, 1, 3});
  ASSERT_TRUE(panes_.WaitStatus("打料汇总信息获取成功！"));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DISPENSING, 1));
  const auto table = panes_.WaitEnd(dispensing);
  ASSERT_TRUE(table && table->dispensing);
  EXPECT_EQ(table->dispensing->days, 3);
  EXPECT_EQ(table->dispensing->tanks, 3);

  const RequestId history = dc_->QueryWeightHistory({"T001", {2000, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}});
  ASSERT_TRUE(panes_.WaitStatus("历史重量信息获取成功，共5条数据信息！"));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_WEIGHT_HISTORY, 1));
  const auto samples = panes_.WaitEnd(history);
  ASSERT_TRUE(samples && samples->history && !samples->history->empty());
  EXPECT_EQ(samples->history->back().weightKg, 19996u);

  dc_->ChangePassword("secret77");
  ASSERT_TRUE(panes_.WaitStatus("密码设置成功！"));
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_PASSWORD_SET, 1));
  EXPECT_EQ(dc_->Settings().password, "secret77");
  // The link goes on with the new password.
  dc_->DeleteUser("nobody");
  EXPECT_TRUE(panes_.WaitUntil([](const std::vector<Notification>& all) {
    return std::any_of(all.begin(), all.end(),
                       [](const Notification& n) { return n.statusText.rfind("删除子用户失败:错误码", 0) == 0; });
  }));
}

TEST_F(LoopbackTest, TwoCommandsGivenTogetherBothGoOutInOrder) {
  Start(1, 0, 0, {"--delay-ms", "700"});
  const WeightHistoryQuery everything{"T001", {2000, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}};
  const RequestId first = dc_->QueryWeightHistory(everything);
  const RequestId second = dc_->QueryWeightHistory(everything);
  ASSERT_TRUE(panes_.WaitEnd(second));
  std::vector<RequestId> ended;
  for (const auto& n : panes_.All()) {
    if (n.end) ended.push_back(n.end->id);
    EXPECT_NE(n.statusText, "通讯异常！命令传送不成功！");
  }
  EXPECT_EQ(ended, (std::vector<RequestId>{first, second}));
  EXPECT_TRUE(panes_.WaitEnd(first)->Answered());
  EXPECT_TRUE(panes_.WaitEnd(second)->Answered());
}

TEST_F(LoopbackTest, NothingIsSentWhileNotLoggedIn) {
  Start(1, 0, 0);
  dc_->SetLoggedIn(false);
  for (int i = 0; i < 3; ++i) dc_->QueryWeightHistory({"T001", {2000, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}});
  dc_->SetLoggedIn(true);
  dc_->PostStatus("marker", STATUS_SUCCESS);
  ASSERT_TRUE(panes_.WaitStatus("marker"));
  const auto all = panes_.All();
  ASSERT_EQ(all.size(), 4u) << "three ends and the marker: no answer, no failure text";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(all[i].end->outcome, RequestOutcome::kNotSent);
}

TEST_F(LoopbackTest, ThreeLowTanksRaiseThreeAlarmsOnePerScan) {
  Start(30, 0, 3);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  std::vector<bool> raised;
  for (int i = 0; i < 4; ++i) raised.push_back(dc_->CheckLowMaterial());
  EXPECT_EQ(raised, (std::vector<bool>{true, true, true, false}));
  ASSERT_TRUE(panes_.WaitUntil([](const std::vector<Notification>& all) {
    return std::count_if(all.begin(), all.end(), [](const Notification& n) {
             return n.statusText.rfind("缺料报警", 0) == 0;
           }) >= 3;
  }));
  std::vector<std::string> alarms;
  for (const auto& n : panes_.All())
    if (n.statusText.rfind("缺料报警", 0) == 0) alarms.push_back(n.statusText);
  EXPECT_EQ(alarms, (std::vector<std::string>{
                        "缺料报警    罐号:T005     仪表ID：A0 00 00 00 00 00 00 05",
                        "缺料报警    罐号:T015     仪表ID：A0 00 00 00 00 00 00 0F",
                        "缺料报警    罐号:T025     仪表ID：A0 00 00 00 00 00 00 19",
                    }));
}

// The server's simulation draws the tanks down and refills those at their
// alarm weight now and then (capacity 3,000 kg, alarm weight 1,000 kg: the
// alarm clears above 1,150 kg). The scan runs more often than the program's
// 2 s, so that the test takes less time; the link still sees the device
// list only every few seconds.
TEST_F(LoopbackTest, RefilledTankRaisesASecondAlarmAndAlarmsSurviveARestart) {
  // The server's clock runs 10,000 times faster: trucks come hours after an alarm.
  Start(12, 0, 0, {"--simulate", "--simulation-interval-ms", "400", "--time-scale", "10000"}, "3000 1000");
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  ASSERT_EQ(dc_->Devices().size(), 12u);

  // A tank whose first low-material alarm cleared and that raised another.
  const auto raisedAgain = [](const std::vector<AlarmRecord>& alarms) -> std::optional<std::string> {
    std::map<std::string, std::vector<const AlarmRecord*>> low;
    for (const AlarmRecord& a : alarms)
      if (a.kind == AlarmKind::kLowMaterial) low[a.instrumentId].push_back(&a);
    for (const auto& [id, list] : low)
      if (list.size() >= 2 && list[0]->Cleared() && list[0]->clearedAt <= list[1]->raisedAt) return id;
    return std::nullopt;
  };
  std::optional<std::string> tank;
  const auto deadline = std::chrono::steady_clock::now() + 100s;
  while (!tank && std::chrono::steady_clock::now() < deadline) {
    if (dc_->RefreshDevices(0) == 1) dc_->CheckLowMaterial();
    tank = raisedAgain(dc_->Alarms());
    std::this_thread::sleep_for(250ms);
  }
  ASSERT_TRUE(tank) << "no tank raised a second low-material alarm within 100 s";

  // Each alarm reached the panes as its status line.
  const std::vector<AlarmRecord> before = dc_->Alarms();
  ASSERT_TRUE(panes_.WaitUntil([&](const std::vector<Notification>& all) {
    return std::count_if(all.begin(), all.end(), [](const Notification& n) { return n.alarmId != 0; }) ==
           static_cast<long>(before.size());
  }));
  const int64_t lastId = before.back().id;

  dc_->Shutdown();
  dc_.reset();
  ASSERT_NO_FATAL_FAILURE(LogIn());
  std::vector<AlarmRecord> after = dc_->Alarms();
  ASSERT_GE(after.size(), before.size());
  after.resize(before.size());
  EXPECT_EQ(after, before) << "the restarted program shows the alarms of the last run";
  RefreshUntilReady([&] { return dc_->RefreshDevices(0); });
  if (dc_->CheckLowMaterial()) {
    EXPECT_GT(dc_->Alarms().back().id, lastId);
  }
}

// A server that stops answering (frozen): every command ends in the line that
// says so, the two information queries included, and each request of the
// operator ends as not answered.
TEST_F(LoopbackTest, ASilentServerGivesTheNoAnswerLineOfEachCommand) {
  Start(3, 40, 0);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DEVICE_INFO, 1));
  RefreshUntilReady([&] { return dc_->RefreshUsers(); });
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_USER_INFO, 1));

  server_->Pause();
  ASSERT_EQ(dc_->RefreshDevices(1), 1);
  ASSERT_EQ(dc_->RefreshUsers(), 1);
  UserInfoDraft user;
  user.userName = "sub01";
  DeviceSettingsDraft device;
  device.instrumentIdText = "A0 00 00 00 00 00 00 01";
  const std::vector<RequestId> requests = {
      dc_->DeleteUser("sub02"),
      dc_->SaveUser(user, "sub01"),
      dc_->ChangePassword("secret77"),
      dc_->SaveDevice(device),
      dc_->QueryDispensing({2026, 12, 1, 3}),
      dc_->QueryWeightHistory({"T001", {2000, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}}),
  };
  const std::vector<std::string> lines = {
      "获取设备信息失败：服务器无应答", "获取用户信息失败：服务器无应答", "删除子用户失败：服务器无应答",
      "设置用户信息失败：服务器无应答", "设置密码失败：服务器无应答",   "设置设备信息失败：服务器无应答",
      "获取打料汇总信息失败：服务器无应答", "获取历史重量信息失败：服务器无应答",
  };
  const bool allSaid = panes_.WaitUntil(
      [&](const std::vector<Notification>& all) {
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
          return std::any_of(all.begin(), all.end(), [&](const Notification& n) { return n.statusText == line; });
        });
      },
      90s);
  server_->Resume();
  ASSERT_TRUE(allSaid);
  for (RequestId id : requests) EXPECT_EQ(panes_.WaitEnd(id)->outcome, RequestOutcome::kNotAnswered);
  for (const auto& n : panes_.All()) EXPECT_NE(n.statusText, "通讯异常！命令传送不成功！");
}

// Over a link that loses datagrams the information queries still finish: a
// lost batch is asked for again, smaller, and every device and user ends up
// with its information.
TEST_F(LoopbackTest, TheInformationQueriesFinishOnALossyLink) {
  const struct {
    const char* dropRate;
    const char* faultSeed;
  } cases[] = {{"0.02", "3"}, {"0.05", "11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropRate);
    TearDown();
    server_.reset();
    std::filesystem::remove(folder_.Path() / "server.db");
    Start(100, 40, 0, {"--drop-rate", c.dropRate, "--fault-seed", c.faultSeed});
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    bool complete = false;
    bool usersStarted = false;
    while (!complete && std::chrono::steady_clock::now() < deadline) {
      dc_->Post([this] { dc_->RefreshDevices(0); });
      if (!usersStarted) usersStarted = dc_->RefreshUsers() == 1;
      const DeviceSnapshotPtr devices = dc_->DeviceSnapshot();
      const bool devicesDone = devices->rows.size() == 100 &&
                               std::all_of(devices->rows.begin(), devices->rows.end(),
                                           [](const DeviceRow& row) { return row.infoReceived; });
      complete = devicesDone && dc_->UserAccounts()->users.size() == 40;
      std::this_thread::sleep_for(2s);
    }
    EXPECT_TRUE(complete) << "every device and user has its information";
    for (const auto& n : panes_.All()) EXPECT_NE(n.statusText, "通讯异常！命令传送不成功！");
  }
}

// The big user's alarms are its own: a sub-user logging in on the same
// computer sees and acknowledges none of them, and its own device list
// (without those tanks) ends none of them.
TEST_F(LoopbackTest, AnotherAccountOnTheSameComputerSeesNoneOfTheAlarms) {
  Start(30, 1, 3);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  while (dc_->CheckLowMaterial()) {
  }
  const std::vector<AlarmRecord> bigUsers = dc_->Alarms();
  ASSERT_EQ(bigUsers.size(), 3u);
  EXPECT_EQ(bigUsers[0].server, "127.0.0.1:" + std::to_string(server_->DataPort()));
  dc_->Shutdown();
  dc_.reset();

  ASSERT_NO_FATAL_FAILURE(LogIn("sub00", "subpass1"));
  EXPECT_TRUE(dc_->Alarms().empty());
  EXPECT_EQ(dc_->UnacknowledgedAlarms(), 0);
  EXPECT_EQ(dc_->AcknowledgeAlarms({bigUsers[0].id}), 0);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  EXPECT_FALSE(dc_->CheckLowMaterial());
  EXPECT_TRUE(dc_->Alarms().empty());
  dc_->Shutdown();
  dc_.reset();

  ASSERT_NO_FATAL_FAILURE(LogIn());
  EXPECT_EQ(dc_->Alarms(), bigUsers) << "unacknowledged and open, as the big user left them";
}

TEST_F(LoopbackTest, ShutdownWhileAnswersAreBeingDecoded) {
  Start(300, 0, 0);
  RefreshUntilReady([&] { return dc_->RefreshDevices(1); });
  ASSERT_TRUE(panes_.WaitCount(NOTIFY_DEVICE_INFO, 1));
  dc_->Shutdown();  // follow-up batches are still on their way
  dc_.reset();
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "config.ini"));
}

}  // namespace
}  // namespace quarnel
