// A portable folder (config.ini in the working folder) taken to another home
// or computer: its key lives beside its config.ini, so its local database
// and its kept alarms come along; a folder whose passwords only an absent
// key opens reports them and never loses its database for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"
#include "core/settings/key_placement.h"
#include "core/settings/settings_file.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;
namespace fs = std::filesystem;

struct RunOutcome {
  std::vector<std::string> statusLines;
  std::vector<AlarmRecord> alarms;  // of the account after the session started
  bool keepsAlarms = false;
};

class PortableFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    fs::create_directories(Stick());
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500)};
  }

  fs::path Stick() const { return root_.Path() / "stick"; }
  FileLocations WhereIn(const std::string& home) const {
    LocationInputs inputs;
    inputs.workingFolder = Stick().string();
    inputs.configInWorkingFolder = true;
    inputs.home = (root_.Path() / home).string();
    return ResolveFileLocations(inputs);
  }
  void WriteConfig(const std::string& text) const {
    std::ofstream(Stick() / "config.ini", std::ios::binary | std::ios::trunc) << text;
  }
  std::string StoredValue(const std::string& key) const {
    std::ifstream in(Stick() / "config.ini", std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return "<absent>";
  }
  int SetAside() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(Stick() / "DataBase"))
      count += entry.path().filename().string().starts_with("Database.db.unreadable-");
    return count;
  }

  // One run of the program with this key: the session of "demo", one alarm
  // scan, and the settings written at its close.
  RunOutcome RunWith(const FileLocations& where, const std::string& keyFile, KeyFileAccess access) {
    DataCenterOptions options;
    options.functions = FakeFunctions();
    options.settingsLocation.iniPath = where.configFile;
    options.settingsLocation.keyPath = keyFile;
    options.settingsLocation.keyAccess = access;
    options.databaseFolder = where.dataFolder + "/DataBase";
    RunOutcome run;
    ::testing::internal::CaptureStderr();
    DataCenter dc(options);
    for (const Notification& n : dc.TakePendingNotifications())
      if (n.message == NOTIFY_STATUS) run.statusLines.push_back(n.statusText);
    EXPECT_TRUE(dc.StartSession("demo", "demo1234"));
    dc.SetLoggedIn(true);
    EXPECT_EQ(dc.RefreshDevices(0), 1);
    dc.CheckLowMaterial();
    run.alarms = dc.Alarms();
    run.keepsAlarms = dc.KeepsAlarms();
    dc.Shutdown();
    stderr_ = ::testing::internal::GetCapturedStderr();
    return run;
  }
  // As the program runs now: the key placed for this home.
  RunOutcome RunIn(const std::string& home) {
    const FileLocations where = WhereIn(home);
    const KeyPlacement key = PlaceSecretKey(where);
    return RunWith(where, key.keyFile, key.access);
  }
  // As earlier versions ran: the passwords sealed with the user's own key.
  RunOutcome RunOfAnEarlierVersionIn(const std::string& home) {
    const FileLocations where = WhereIn(home);
    return RunWith(where, where.earlierKeyFile, KeyFileAccess::kOwnerOnly);
  }

  TempFolder root_;
  std::string stderr_;
};

TEST_F(PortableFolderTest, MovedToAnotherHomeItKeepsItsDatabaseAndItsKey) {
  WriteConfig("[config]\nuser=demo\npassport=demo1234\ndbpassword=the folder's own\n");
  const RunOutcome earlier = RunOfAnEarlierVersionIn("homeA");
  ASSERT_TRUE(earlier.statusLines.empty());
  ASSERT_EQ(earlier.alarms.size(), 1u);
  ASSERT_TRUE(StoredValue("dbpassword").starts_with("sbx1:"));

  const RunOutcome upgraded = RunIn("homeA");  // the first run of this version
  EXPECT_TRUE(upgraded.statusLines.empty());
  EXPECT_TRUE(fs::exists(Stick() / "secret.key"));
  EXPECT_EQ(upgraded.alarms, earlier.alarms);

  const RunOutcome moved = RunIn("homeB");
  EXPECT_TRUE(moved.statusLines.empty());
  EXPECT_TRUE(moved.keepsAlarms);
  EXPECT_EQ(moved.alarms, earlier.alarms) << "the database came along";
  EXPECT_EQ(SetAside(), 0);
}

TEST_F(PortableFolderTest, PasswordsNoKeyHereOpensAreReportedAndTheDatabaseIsKept) {
  WriteConfig("[config]\nuser=demo\npassport=demo1234\ndbpassword=the folder's own\n");
  const RunOutcome earlier = RunOfAnEarlierVersionIn("homeA");
  ASSERT_EQ(earlier.alarms.size(), 1u);
  const std::string passport = StoredValue("passport");
  const std::string dbpassword = StoredValue("dbpassword");
  const auto databaseBytes = fs::file_size(Stick() / "DataBase" / "Database.db");

  // Moved before this version ever ran at home A: no key here opens them.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first run at home B" : "second run at home B");
    const RunOutcome moved = RunIn("homeB");
    EXPECT_EQ(moved.statusLines, (std::vector<std::string>{
                                     "config.ini中受保护的设置无法解密：passport、dbpassword",
                                     "本地数据库的密码无法解密，本次运行不使用本地数据库文件（文件保持不变）！",
                                 }));
    EXPECT_NE(stderr_.find("passport"), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find("dbpassword"), std::string::npos) << stderr_;
    EXPECT_FALSE(moved.keepsAlarms);
    EXPECT_EQ(SetAside(), 0);
    EXPECT_EQ(fs::file_size(Stick() / "DataBase" / "Database.db"), databaseBytes);
    EXPECT_EQ(StoredValue("passport"), passport) << "kept as stored";
    EXPECT_EQ(StoredValue("dbpassword"), dbpassword);
  }

  const RunOutcome back = RunIn("homeA");  // the stick comes home
  EXPECT_TRUE(back.statusLines.empty());
  EXPECT_EQ(back.alarms, earlier.alarms);
}

TEST_F(PortableFolderTest, ALockedDatabasePasswordThatIsTheDefaultOpensTheFile) {
  WriteConfig("[config]\nuser=demo\n");  // the default database password, sealed at the close
  const RunOutcome earlier = RunOfAnEarlierVersionIn("homeA");
  ASSERT_TRUE(StoredValue("dbpassword").starts_with("sbx1:"));

  const RunOutcome moved = RunIn("homeB");
  EXPECT_EQ(moved.statusLines, std::vector<std::string>{"config.ini中受保护的设置无法解密：dbpassword"});
  EXPECT_TRUE(moved.keepsAlarms);
  EXPECT_EQ(moved.alarms, earlier.alarms);
  const RunOutcome again = RunIn("homeB");
  EXPECT_TRUE(again.statusLines.empty()) << "sealed again with the folder's key";
  EXPECT_EQ(SetAside(), 0);
}

}  // namespace
}  // namespace quarnel
