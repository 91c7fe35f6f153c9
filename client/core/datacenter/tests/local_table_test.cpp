// The data center and its local device table on the real store.
#include <gtest/gtest.h>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/store_device_table.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;

// Each test gets its own temporary folder, holding the settings file, the key and the database
// folder. The fake library's devices live in shared state that the tests fill under its lock.
class LocalTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the fake's shared state, so devices set by an earlier test do not show here.
    ResetFake();
    options.functions = FakeFunctions();
    options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
    options.settingsLocation.keyPath = (folder.Path() / "key").string();
    options.databaseFolder = (folder.Path() / "DataBase").string();
  }
  // The database file that the data center opens under databaseFolder; tests write it directly to
  // prepare an earlier run.
  std::filesystem::path DatabaseFile() const { return folder.Path() / "DataBase" / "Database.db"; }

  TempFolder folder;
  DataCenterOptions options;
};

// A row from an earlier run ("OLD") is already in the file. After start and one refresh, the table
// holds only the two fake devices, so the earlier row is gone.
TEST_F(LocalTableTest, ARunStartsWithAnEmptyTableAndFillsItFromTheRefresh) {
  {
    DeviceStore earlier;
    ASSERT_TRUE(earlier.OpenDeviceStore(DatabaseFile(), kDefaultDatabasePassword));
    const auto old = MakeDevice(99, "OLD");
    ASSERT_TRUE(earlier.InsertFromLive(old.data()));
  }
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 50, 100), MakeDevice(2, "A2", 5000, 100)};
  }
  DataCenter dc(options);
  ASSERT_NE(dc.Store(), nullptr);
  dc.SetLoggedIn(true);
  ASSERT_EQ(dc.RefreshDevices(1), 1);
  std::vector<DeviceRecord> rows;
  // The rows come back sorted by the given column key, so A1 is first.
  ASSERT_TRUE(dc.Store()->LoadDevices(rows, "罐号"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].tankNo, "A1");
  EXPECT_EQ(rows[0].stateText, "缺料");
  EXPECT_EQ(rows[1].remaining, 5000);
}

// A refresh writes only the devices whose live record changed, and the table
// ends as if every record had been written: an information record's own
// online flag is overwritten by the next refresh, changed or not.
TEST_F(LocalTableTest, ARefreshWritesWhatChangedAndTheTableEndsTheSame) {
  // The store and StoreDeviceTable are used without a data center, so only the table's own writing
  // is tested.
  auto store = std::make_shared<DeviceStore>();
  ASSERT_TRUE(store->OpenDeviceStore(DatabaseFile(), kDefaultDatabasePassword));
  StoreDeviceTable table(store);
  const auto live = [](int index, const char* tank, int32_t remaining) {
    GprsBaseInfo device;
    device.bytes = MakeDevice(index, tank, remaining);
    return device;
  };
  const auto row = [&](const std::string& tank) { return store->FindDeviceByTank(tank); };

  table.UpdateLiveValues({live(1, "A1", 100), live(2, "A2", 200)});
  EXPECT_EQ(row("A2").remaining, 200);
  // Only A2's record changed here; A1's row still holds its earlier value.
  table.UpdateLiveValues({live(1, "A1", 100), live(2, "A2", 250)});
  EXPECT_EQ(row("A1").remaining, 100);
  EXPECT_EQ(row("A2").remaining, 250);

  std::array<uint8_t, pelmark::kDeviceInfoRecordSize> info{};
  const auto a1 = MakeDevice(1, "A1");
  // The information record takes its first eight bytes, the instrument ID, from A1's live record,
  // so it finds the same row.
  std::copy(a1.begin(), a1.begin() + 8, info.begin());
  std::copy_n("A1", 2, info.begin() + pelmark::device_info_record::kTankNo);
  info[pelmark::device_info_record::kOnline] = 0;
  table.UpdateInfoValues(info.data(), 1);
  EXPECT_FALSE(row("A1").online);
  // A1's live values are unchanged, yet its online flag is written back, because the refresh after
  // an information record writes every device.
  table.UpdateLiveValues({live(1, "A1", 100), live(2, "A2", 250)});
  EXPECT_TRUE(row("A1").online) << "the refresh after an information record writes every device";

  // Only the rows still listed are checked; this test says nothing of A1's row.
  table.UpdateLiveValues({live(2, "A2", 250), live(3, "A3", 300)});  // A1 left the list
  EXPECT_EQ(row("A3").remaining, 300);
  EXPECT_EQ(row("A2").remaining, 250);
}

// A database written under another password cannot be opened by the data center. Start-up renames
// it with the "unreadable-" suffix, opens a fresh file, and posts a single failure status naming
// the renamed file.
TEST_F(LocalTableTest, AnUnreadableDatabaseIsKeptAsideReplacedAndReported) {
  {
    DeviceStore other;
    ASSERT_TRUE(other.OpenDeviceStore(DatabaseFile(), "another-password"));
  }
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1")};
  }
  DataCenter dc(options);
  ASSERT_NE(dc.Store(), nullptr);
  const std::vector<Notification> posted = dc.TakePendingNotifications();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, NOTIFY_STATUS);
  EXPECT_EQ(posted[0].statusKind, STATUS_FAILURE);
  EXPECT_NE(posted[0].statusText.find("Database.db.unreadable-"), std::string::npos);
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "DataBase"))
    setAside += entry.path().filename().string().starts_with("Database.db.unreadable-");
  EXPECT_EQ(setAside, 1);
  // The device list fills the fresh table.
  dc.SetLoggedIn(true);
  EXPECT_EQ(dc.RefreshDevices(1), 1);
  EXPECT_EQ(dc.Store()->FindDeviceByTank("A1").tankNo, "A1");
}

// With no earlier file, start-up has nothing to set aside and posts no notification.
TEST_F(LocalTableTest, AReadableDatabasePostsNothing) {
  DataCenter dc(options);
  ASSERT_NE(dc.Store(), nullptr);
  EXPECT_TRUE(dc.TakePendingNotifications().empty());
}

// Alarms are written by whoever drains the journal (the worker in the
// program), never by the scan itself, and are there again in the next run.
TEST_F(LocalTableTest, AlarmsAreKeptAcrossRunsWithTheirLifecycle) {
  int64_t now = 1'772'000'000;
  // The lambda holds `now` by reference, so each later increment is the data center's time.
  options.clock = [&now] { return now; };
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500), MakeDevice(2, "B2", 100, 500)};
  }
  std::vector<AlarmRecord> firstRun;
  {
    DataCenter dc(options);
    ASSERT_TRUE(dc.KeepsAlarms());
    ASSERT_TRUE(dc.StartSession("值班员", "pw"));
    dc.SetLoggedIn(true);
    ASSERT_EQ(dc.RefreshDevices(0), 1);
    // Both tanks are low, and each scan raises one alarm; this one gives id 1.
    ASSERT_TRUE(dc.CheckLowMaterial());
    std::vector<AlarmRecord> stored;
    auto reader = AlarmStore::Open(dc.Store());
    ASSERT_TRUE(reader && reader->LoadAll(stored));
    EXPECT_TRUE(stored.empty()) << "the scan leaves the writing to the worker";
    dc.WritePendingAlarms();
    ASSERT_TRUE(reader->LoadAll(stored));
    EXPECT_EQ(stored, dc.Alarms());

    now += 2;
    // The second scan raises B2's alarm, 2 s later.
    ASSERT_TRUE(dc.CheckLowMaterial());
    now += 60;
    // Acknowledging id 1 returns the count acknowledged, 1.
    EXPECT_EQ(dc.AcknowledgeAlarms({1}), 1);
    firstRun = dc.Alarms();
  }  // what the journal still holds is written at destruction

  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500), MakeDevice(2, "B2", 9000, 500)};
  }
  now += 3600;
  {
    DataCenter dc(options);
    // Alarms are loaded per account only at StartSession, so before it the list is empty.
    EXPECT_TRUE(dc.Alarms().empty()) << "the account is known at the session's start";
    ASSERT_TRUE(dc.StartSession("值班员", "pw"));
    EXPECT_EQ(dc.Alarms(), firstRun);
    // Only B2's alarm, id 2, is still unacknowledged.
    EXPECT_EQ(dc.UnacknowledgedAlarms(), 1);
    dc.SetLoggedIn(true);
    ASSERT_EQ(dc.RefreshDevices(0), 1);
    EXPECT_FALSE(dc.CheckLowMaterial()) << "A1 is still low: its kept alarm is the open one";
    dc.Shutdown();
  }
  // The second run's Shutdown wrote its changes, so this run sees A1's acknowledgement from the
  // first run and B2's alarm cleared at the second run's clock, which has not moved since.
  DataCenter third(options);
  ASSERT_TRUE(third.StartSession("值班员", "pw"));
  const auto alarms = third.Alarms();
  ASSERT_EQ(alarms.size(), 2u);
  EXPECT_EQ(alarms[0].acknowledgedBy, "值班员");
  EXPECT_EQ(alarms[0].acknowledgedAt, firstRun[0].acknowledgedAt);
  EXPECT_FALSE(alarms[0].Cleared());
  EXPECT_EQ(alarms[1].clearedAt, now) << "B2 was refilled in the second run";
}

// The worker writes while the user-interface thread scans, refreshes the
// device table and acknowledges; at shutdown the table holds what the book does.
TEST_F(LocalTableTest, TheWorkerWritesTheAlarmsWhileTheScanGoesOn) {
  // Forty tanks, low in rounds 0, 2 and 4 and refilled in the others. A low round has 45 scans,
  // enough for one alarm per tank at one per scan, so 3 × 40 = 120 alarms. Each refilled round
  // clears them.
  std::vector<std::array<uint8_t, 208>> low, refilled;
  for (int i = 1; i <= 40; ++i) {
    low.push_back(MakeDevice(i, "T" + std::to_string(i), 100, 500));
    refilled.push_back(MakeDevice(i, "T" + std::to_string(i), 9000, 500));
  }
  DataCenter dc(options);
  dc.SetLoggedIn(true);
  // From here the worker thread writes pending alarms while this thread scans, refreshes and
  // acknowledges.
  dc.StartThreads();
  for (int round = 0; round < 6; ++round) {
    {
      std::lock_guard<std::mutex> hold(Fake().lock);
      Fake().devices = round % 2 == 0 ? low : refilled;
    }
    for (int tick = 0; tick < 45; ++tick) {
      ASSERT_EQ(dc.RefreshDevices(0), 1);
      dc.CheckLowMaterial();
      if (tick % 5 == 0) {
        const auto alarms = dc.Alarms();
        if (!alarms.empty()) dc.AcknowledgeAlarms({alarms.back().id});
      }
    }
  }
  dc.Shutdown();
  const auto kept = dc.Alarms();
  EXPECT_EQ(kept.size(), 120u);
  std::vector<AlarmRecord> stored;
  auto reader = AlarmStore::Open(dc.Store());
  ASSERT_TRUE(reader && reader->LoadAll(stored));
  // After Shutdown the stored alarms equal the in-memory list, with none lost or doubled by the
  // concurrent writing.
  EXPECT_EQ(stored, kept);
}

TEST_F(LocalTableTest, StartUpPrunesAlarmsOlderThanNinetyDays) {
  const int64_t now = 1'772'000'000;
  options.clock = [now] { return now; };
  {
    auto database = std::make_shared<DeviceStore>();
    ASSERT_TRUE(database->OpenDeviceStore(DatabaseFile(), kDefaultDatabasePassword));
    auto alarms = AlarmStore::Open(database);
    ASSERT_NE(alarms, nullptr);
    AlarmRecord old;
    old.id = 1;
    old.account = "值班员";
    old.server = "0.0.0.0:0";  // the settings name no server
    old.instrumentId = "D0 00 00 00 00 00 00 01";
    // Ninety-one days before `now`, past the ninety-day limit, so start-up deletes it.
    old.raisedAt = now - 91 * 86'400;
    ASSERT_TRUE(alarms->Insert(old));
    AlarmRecord recent = old;
    recent.id = 2;
    // Eighty-nine days old, so it stays; only id 2 is loaded.
    recent.raisedAt = now - 89 * 86'400;
    ASSERT_TRUE(alarms->Insert(recent));
  }
  DataCenter dc(options);
  ASSERT_TRUE(dc.StartSession("值班员", "pw"));
  const auto alarms = dc.Alarms();
  ASSERT_EQ(alarms.size(), 1u);
  EXPECT_EQ(alarms[0].id, 2);
}

// The alarms of one account on one server: another account, or the same
// account on another server, sees none of them after a restart and cannot
// acknowledge them; the first account finds them again.
TEST_F(LocalTableTest, KeptAlarmsBelongToTheirAccountOnTheirServer) {
  // Writes the settings with this IP and port; an alarm's server field is "ip:port".
  const auto serve = [&](const std::string& ip, const std::string& port) {
    ClientSettings settings;
    settings.ip = ip;
    settings.port = port;
    ASSERT_TRUE(WriteSettings(settings, options.settingsLocation));
  };
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500)};
  }
  serve("10.0.0.1", "18000");
  {
    DataCenter dc(options);
    ASSERT_TRUE(dc.StartSession("first", "pw"));
    dc.SetLoggedIn(true);
    ASSERT_EQ(dc.RefreshDevices(0), 1);
    ASSERT_TRUE(dc.CheckLowMaterial());
    ASSERT_EQ(dc.Alarms().size(), 1u);
    EXPECT_EQ(dc.Alarms()[0].account, "first");
    EXPECT_EQ(dc.Alarms()[0].server, "10.0.0.1:18000");
    dc.Shutdown();
  }
  struct Case {
    const char* account;
    const char* ip;
    const char* port;
    bool sees;
  };
  // Each case changes one of account, IP or port; only the exact original triple sees the alarm.
  const Case cases[] = {
      {"second", "10.0.0.1", "18000", false},
      {"first", "10.0.0.2", "18000", false},
      {"first", "10.0.0.1", "18001", false},
      {"first", "10.0.0.1", "18000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + "@" + c.ip + ":" + c.port);
    serve(c.ip, c.port);
    DataCenter dc(options);
    ASSERT_TRUE(dc.StartSession(c.account, "pw"));
    EXPECT_EQ(dc.Alarms().size(), c.sees ? 1u : 0u);
    EXPECT_EQ(dc.UnacknowledgedAlarms(), c.sees ? 1 : 0);
    // Id 1 is unacknowledged even for the owner, so AcknowledgedAmong is empty in every case.
    EXPECT_EQ(dc.AcknowledgedAmong({1}).size(), 0u);
    if (!c.sees) {
      EXPECT_EQ(dc.AcknowledgeAlarms({1}), 0);
      // Writing after the refused acknowledgement shows it changed nothing in the stored table.
      dc.WritePendingAlarms();
      std::vector<AlarmRecord> stored;
      auto reader = AlarmStore::Open(dc.Store());
      ASSERT_TRUE(reader && reader->LoadAll(stored));
      ASSERT_FALSE(stored.empty());
      EXPECT_FALSE(stored[0].Acknowledged()) << "the first account's alarm stays as it was";
    }
  }
}

// A tank that is no longer in the account's list ends its open alarms with
// a note, kept in the table; a list that lost records ends nothing.
TEST_F(LocalTableTest, ATankLeavingTheListEndsItsAlarmsWithANote) {
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    // Both tanks are low; the two scans below raise one alarm each, A1's and then B2's.
    Fake().devices = {MakeDevice(1, "A1", 100, 500), MakeDevice(2, "B2", 100, 500)};
  }
  DataCenter dc(options);
  ASSERT_TRUE(dc.StartSession("demo", "pw"));
  dc.SetLoggedIn(true);
  ASSERT_EQ(dc.RefreshDevices(0), 1);
  ASSERT_TRUE(dc.CheckLowMaterial());
  ASSERT_TRUE(dc.CheckLowMaterial());
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500)};
  }
  // A refresh while logged out gives a list that is not the account's, so B2's alarm stays open.
  dc.SetLoggedIn(false);  // no record can be read: the list is not the account's
  ASSERT_EQ(dc.RefreshDevices(0), 1);
  dc.CheckLowMaterial();
  EXPECT_FALSE(dc.Alarms()[1].Cleared());
  dc.SetLoggedIn(true);
  ASSERT_EQ(dc.RefreshDevices(0), 1);
  // Drops the refresh's notifications, so the one counted below comes from the scan.
  dc.TakePendingNotifications();
  // The scan raises nothing new, yet it ends B2's alarm and posts a single alarms notification.
  EXPECT_FALSE(dc.CheckLowMaterial());
  const auto posted = dc.TakePendingNotifications();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, NOTIFY_ALARMS);
  const auto alarms = dc.Alarms();
  ASSERT_EQ(alarms.size(), 2u);
  EXPECT_FALSE(alarms[0].Cleared());
  EXPECT_TRUE(alarms[1].Cleared());
  EXPECT_EQ(alarms[1].note, "设备已不在列表中");
  // The ending and its note reach the table, matching the in-memory list.
  dc.WritePendingAlarms();
  std::vector<AlarmRecord> stored;
  auto reader = AlarmStore::Open(dc.Store());
  ASSERT_TRUE(reader && reader->LoadAll(stored));
  EXPECT_EQ(stored, alarms);
}

}  // namespace
}  // namespace quarnel
