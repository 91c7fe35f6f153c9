// The link state through the core against the real link library and the real
// data server on loopback: a server frozen and resumed, a device table that
// does not come, and the readings' last changes across a restart. The core's
// clock is the test's: every periodic job is two seconds of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "core/api/client_core.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/link_tracker.h"
#include "core/datacenter/tests/model_test_support.h"
#include "server_process.h"

namespace quarnel {
namespace {

using namespace std::chrono_literals;

constexpr int64_t kStart = 1'772'000'000;

class Received final : public INotificationReceiver {
 public:
  void OnNotification(const Notification& n) override {
    std::lock_guard<std::mutex> hold(lock_);
    all_.push_back(n);
  }
  std::vector<Notification> All() {
    std::lock_guard<std::mutex> hold(lock_);
    return all_;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const Notification& n : All())
      if (n.message == NOTIFY_STATUS) lines.push_back(n.statusText);
    return lines;
  }
  bool Said(const std::string& text) {
    const auto lines = Lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }

 private:
  std::mutex lock_;
  std::vector<Notification> all_;
};

class LinkLoopbackTest : public ::testing::Test {
 protected:
  void StartServer(int devices, int low, std::vector<std::string> serverArgs = {}) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir_ = cwd;
    ASSERT_EQ(chdir(folder_.Path().c_str()), 0);  // the library's cache files land here
    const std::string db = (folder_.Path() / "server.db").string();
    const std::string build =
        std::string(TEST_WORLD_BINARY) + " " + db + " " + std::to_string(devices) + " 0 " + std::to_string(low);
    ASSERT_EQ(std::system(build.c_str()), 0);
    serverArgs.insert(serverArgs.end(), {"--db", db, "--no-simulate"});
    server_ = std::make_unique<sandrel::testing::ServerProcess>(SERVER_BINARY, serverArgs, folder_.Path().string());
    ASSERT_TRUE(server_->Started()) << server_->ErrorOutput();
    options_.libraryName = PELMARK_LIBRARY_PATH;
    options_.settingsLocation.iniPath = (folder_.Path() / "config.ini").string();
    options_.settingsLocation.keyPath = (folder_.Path() / "key").string();
    options_.databaseFolder = (folder_.Path() / "DataBase").string();
    options_.clock = [this] { return now_.load(); };
    ClientSettings settings;
    settings.ip = "127.0.0.1";
    settings.port = std::to_string(server_->DataPort());
    ASSERT_TRUE(WriteSettings(settings, options_.settingsLocation));
  }

  void LogIn() {
    received_ = std::make_shared<Received>();
    core_ = std::make_unique<ClientCore>(options_);
    ASSERT_TRUE(core_->LinkAvailable());
    core_->SetNotificationReceiver(received_);
    ASSERT_TRUE(core_->StartSession("bigboss", "secret99"));
    for (int i = 0; i < 100 && !core_->SessionLoggedIn(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(core_->SessionLoggedIn());
    core_->SetLoggedIn(true);
    core_->StartDeviceQuery();
  }

  // One periodic job, two seconds later by the core's clock, run on this
  // thread (the core's threads are not started); returns what it posted.
  // Between jobs the link has some real time, and the command link its passes.
  std::vector<Notification> Tick(std::chrono::milliseconds linkTime = 150ms) {
    now_ += 2;
    const size_t before = received_->All().size();
    core_->PeriodicRefresh();
    core_->RunPendingWork();
    core_->DeliverPendingNotifications();
    const auto all = received_->All();
    std::vector<Notification> posted(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    for (auto waited = 0ms; waited < linkTime; waited += 10ms) {
      std::this_thread::sleep_for(10ms);
      core_->RunPendingWork();
      core_->DeliverPendingNotifications();
    }
    return posted;
  }
  // Ticks until pred holds; false after a bound of real time.
  bool TickUntil(const std::function<bool()>& pred, std::chrono::seconds bound = 30s,
                 std::chrono::milliseconds linkTime = 150ms) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
      last_ = Tick(linkTime);
      if (pred()) return true;
    }
    return false;
  }
  void TearDown() override {
    if (core_) core_->Shutdown();
    core_.reset();
    if (server_ && paused_) server_->Resume();
    if (server_) server_->Stop();
    if (!previousDir_.empty()) {
      EXPECT_EQ(chdir(previousDir_.c_str()), 0);
    }
  }

  static long AlarmLines(const std::vector<Notification>& all) {
    return std::count_if(all.begin(), all.end(), [](const Notification& n) { return n.alarmId != 0; });
  }

  testing::TempFolder folder_;
  ClientCoreOptions options_;
  std::atomic<int64_t> now_{kStart};
  bool paused_ = false;
  std::vector<Notification> last_;  // of the last job of TickUntil
  std::string previousDir_;
  std::unique_ptr<sandrel::testing::ServerProcess> server_;
  std::shared_ptr<Received> received_;
  std::unique_ptr<ClientCore> core_;
};

TEST_F(LinkLoopbackTest, AFrozenServerPausesTheAlarmsAndItsReturnScansAtOnce) {
  // Thirty low tanks: one low-material alarm per scan, so some are still to
  // come when the link is lost.
  ASSERT_NO_FATAL_FAILURE(StartServer(300, 30));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_TRUE(TickUntil([&] { return AlarmLines(received_->All()) == 1; }));
  ASSERT_TRUE(core_->Link().connected);

  server_->Pause();
  paused_ = true;
  // The link notices after three unanswered requests; till then the table
  // still counts as current.
  ASSERT_TRUE(TickUntil([&] { return core_->Link().Stale(); }, 30s, 1000ms));
  const int64_t dataTime = core_->Link().tableTime;
  const std::string lost = LinkLostText(ClockText(dataTime, SystemLocalTime));
  EXPECT_TRUE(received_->Said(lost));
  const size_t alarmsAtLoss = core_->Alarms().size();
  const long linesAtLoss = AlarmLines(received_->All());
  ASSERT_LT(linesAtLoss, 30);
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_TRUE(core_->Link().Stale());
  EXPECT_EQ(core_->Link().tableTime, dataTime);
  EXPECT_TRUE(core_->Devices()->link.Stale());
  EXPECT_EQ(core_->Devices()->rows.size(), 300u);  // kept, as of the loss
  EXPECT_EQ(AlarmLines(received_->All()), linesAtLoss) << "no alarm raised while down";
  EXPECT_EQ(core_->Alarms().size(), alarmsAtLoss);
  for (const AlarmRecord& alarm : core_->Alarms()) EXPECT_FALSE(alarm.Cleared()) << "no alarm cleared while down";

  server_->Resume();
  paused_ = false;
  std::vector<Notification> returned;
  ASSERT_TRUE(TickUntil([&] {
    returned = last_;
    return std::any_of(returned.begin(), returned.end(),
                       [](const Notification& n) { return n.statusText == kLinkRestoredText; });
  }));
  EXPECT_FALSE(core_->Devices()->link.Stale());
  // The job that found the link back scanned the fresh table at once.
  EXPECT_EQ(AlarmLines(returned), 1) << "the next alarm in the job of the return";

  // The lines in order, each once.
  std::vector<std::string> linkLines;
  for (const std::string& line : received_->Lines())
    if (line == lost || line == kLinkRestoredText || line == kAlarmsPausedText) linkLines.push_back(line);
  EXPECT_EQ(linkLines, (std::vector<std::string>{lost, kAlarmsPausedText, kLinkRestoredText}));
}

TEST_F(LinkLoopbackTest, ADeviceTableThatDoesNotComeGivesTheRetryLine) {
  // A full list of 629 tanks is some 256 datagrams: over a link that loses
  // 5 % of them it practically never arrives whole.
  ASSERT_NO_FATAL_FAILURE(StartServer(629, 0, {"--drop-rate", "0.05", "--fault-seed", "7"}));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_TRUE(TickUntil([&] { return received_->Said(kTableOverdueText); }));
  const LinkState link = core_->Link();
  EXPECT_TRUE(link.loggedIn);
  EXPECT_FALSE(link.connected);
  EXPECT_TRUE(link.tableOverdue);
  EXPECT_GE(link.tableTries, 10);
  Tick();
  const auto lines = received_->Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kTableOverdueText)), 1);
}

TEST_F(LinkLoopbackTest, LastChangesSurviveARestartAndMarkStillTanks) {
  ASSERT_NO_FATAL_FAILURE(StartServer(5, 0));
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_TRUE(TickUntil([&] {
    const auto rows = core_->Devices()->rows;
    return rows.size() == 5 && rows[0].weightChangedAt != 0;
  }));
  const int64_t firstSeen = core_->Devices()->rows[0].weightChangedAt;
  EXPECT_FALSE(core_->Devices()->rows[0].readingStuck);

  core_->Shutdown();
  core_.reset();
  now_ += 25 * 3600;  // the next run, more than StuckHours (24) later; no weight moved
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_TRUE(TickUntil([&] { return core_->Devices()->rows.size() == 5 && core_->Link().connected; }));
  Tick();
  for (const DeviceRow& row : core_->Devices()->rows) {
    EXPECT_EQ(row.weightChangedAt, firstSeen) << row.tankNo;
    EXPECT_EQ(row.readingStuck, row.online) << row.tankNo;
  }
}

}  // namespace
}  // namespace quarnel
