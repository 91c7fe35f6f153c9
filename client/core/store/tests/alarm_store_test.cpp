// The alarm table beside the device table: rows kept across runs, one
// acknowledgement and one clearing per alarm, pruning at start-up.
#include "core/store/alarm_store.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

constexpr std::string_view kPassword = "Trv8Lq2Wm5Zc";
constexpr int64_t kDay = 86'400;
constexpr int64_t kNow = 1'772'000'000;

AlarmRecord Alarm(int64_t id, int64_t raisedAt, AlarmKind kind = AlarmKind::kLowMaterial) {
  AlarmRecord a;
  a.id = id;
  a.kind = kind;
  a.tankNo = "罐'" + std::to_string(id);  // statement syntax in a value is stored as it is
  a.instrumentId = "10 20 30 40 AB CD 00 0" + std::to_string(id % 10);
  a.remaining = 450;
  a.alarmWeight = 500;
  a.raisedAt = raisedAt;
  return a;
}

class AlarmStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }

  // A new run: the database opened again, the device table emptied as at
  // every start.
  void Reopen() {
    alarms_.reset();
    database_ = std::make_shared<DeviceStore>();
    ASSERT_TRUE(database_->OpenDeviceStore(path_, kPassword));
    ASSERT_TRUE(database_->ClearDevices());
    alarms_ = AlarmStore::Open(database_);
    ASSERT_NE(alarms_, nullptr);
  }

  std::vector<AlarmRecord> Rows() {
    std::vector<AlarmRecord> rows;
    EXPECT_TRUE(alarms_->LoadAll(rows));
    return rows;
  }

  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "DataBase" / "Database.db";
  std::shared_ptr<DeviceStore> database_;
  std::unique_ptr<AlarmStore> alarms_;
};

TEST_F(AlarmStoreTest, AlarmsSurviveTheNextRunWithTheirLifecycle) {
  AlarmRecord low = Alarm(1, kNow);
  AlarmRecord offline = Alarm(2, kNow + 5, AlarmKind::kOffline);
  offline.remaining = -1;
  ASSERT_TRUE(alarms_->Insert(low));
  ASSERT_TRUE(alarms_->Insert(offline));
  ASSERT_TRUE(alarms_->Acknowledge(1, kNow + 60, "值班员"));
  ASSERT_TRUE(alarms_->Clear(1, kNow + 3600));

  Reopen();
  low.acknowledgedAt = kNow + 60;
  low.acknowledgedBy = "值班员";
  low.clearedAt = kNow + 3600;
  EXPECT_EQ(Rows(), (std::vector<AlarmRecord>{low, offline}));
}

TEST_F(AlarmStoreTest, TheFirstAcknowledgementAndClearingStay) {
  ASSERT_TRUE(alarms_->Insert(Alarm(7, kNow)));
  ASSERT_TRUE(alarms_->Acknowledge(7, kNow + 10, "first"));
  ASSERT_TRUE(alarms_->Acknowledge(7, kNow + 20, "second"));
  ASSERT_TRUE(alarms_->Clear(7, kNow + 30));
  ASSERT_TRUE(alarms_->Clear(7, kNow + 40));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].acknowledgedAt, kNow + 10);
  EXPECT_EQ(rows[0].acknowledgedBy, "first");
  EXPECT_EQ(rows[0].clearedAt, kNow + 30);
}

TEST_F(AlarmStoreTest, AnIdIsInsertedOnce) {
  ASSERT_TRUE(alarms_->Insert(Alarm(3, kNow)));
  EXPECT_FALSE(alarms_->Insert(Alarm(3, kNow + 1)));
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(AlarmStoreTest, PruningKeepsNinetyDaysAndTheNewestRows) {
  struct Case {
    const char* name;
    std::vector<int64_t> ageDays;  // of ids 1, 2, ... (oldest first)
    int maxKept;
    std::vector<int64_t> keptIds;
  };
  const std::vector<Case> cases = {
      {"nothing old", {3, 2, 1}, 100, {1, 2, 3}},
      {"older than 90 days go", {120, 91, 89, 0}, 100, {3, 4}},
      {"the oldest beyond the limit go", {5, 4, 3, 2, 1}, 2, {4, 5}},
      {"both rules", {100, 4, 3, 2}, 2, {3, 4}},
      {"limit 0 empties the table", {1, 1}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    ASSERT_TRUE(alarms_->Prune(kNow + kDay, 0));  // empty from the case before
    int64_t id = 0;
    for (int64_t age : c.ageDays) ASSERT_TRUE(alarms_->Insert(Alarm(++id, kNow - age * kDay)));
    const auto removed = alarms_->Prune(kNow - AlarmStore::kKeptDays * kDay, c.maxKept);
    ASSERT_TRUE(removed);
    EXPECT_EQ(*removed, static_cast<int>(c.ageDays.size() - c.keptIds.size()));
    std::vector<int64_t> kept;
    for (const auto& row : Rows()) kept.push_back(row.id);
    EXPECT_EQ(kept, c.keptIds);
  }
}

TEST_F(AlarmStoreTest, ARowOfAnUnknownKindIsSkipped) {
  ASSERT_TRUE(alarms_->Insert(Alarm(1, kNow)));
  AlarmRecord odd = Alarm(2, kNow);
  odd.kind = static_cast<AlarmKind>(9);
  ASSERT_TRUE(alarms_->Insert(odd));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, 1);
}

TEST_F(AlarmStoreTest, EachAccountOnEachServerLoadsItsOwnRows) {
  struct Row {
    const char* account;
    const char* server;
  };
  const Row rows[] = {{"demo", "10.0.0.1:18000"}, {"other", "10.0.0.1:18000"}, {"demo", "10.0.0.2:18000"},
                      {"demo", "10.0.0.1:18000"}, {"", ""}};
  int64_t id = 0;
  for (const Row& r : rows) {
    ++id;
    AlarmRecord alarm = Alarm(id, kNow + id);
    alarm.account = r.account;
    alarm.server = r.server;
    ASSERT_TRUE(alarms_->Insert(alarm));
  }
  struct Case {
    const char* account;
    const char* server;
    std::vector<int64_t> ids;
  };
  const Case cases[] = {{"demo", "10.0.0.1:18000", {1, 4}},
                        {"other", "10.0.0.1:18000", {2}},
                        {"demo", "10.0.0.2:18000", {3}},
                        {"Demo", "10.0.0.1:18000", {}},
                        {"", "", {5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + "@" + c.server);
    std::vector<AlarmRecord> owned;
    ASSERT_TRUE(alarms_->LoadOwnedBy(c.account, c.server, owned));
    std::vector<int64_t> ids;
    for (const AlarmRecord& a : owned) {
      ids.push_back(a.id);
      EXPECT_EQ(a.account, c.account);
      EXPECT_EQ(a.server, c.server);
    }
    EXPECT_EQ(ids, c.ids);
  }
  EXPECT_EQ(alarms_->NextId(), 6) << "ids go on across accounts";
}

TEST_F(AlarmStoreTest, ANoteSaysWhyAnAlarmEndedAndStaysWithTheFirstClearing) {
  ASSERT_TRUE(alarms_->Insert(Alarm(1, kNow)));
  ASSERT_TRUE(alarms_->Insert(Alarm(2, kNow)));
  ASSERT_TRUE(alarms_->Clear(1, kNow + 10, "设备已不在列表中"));
  ASSERT_TRUE(alarms_->Clear(1, kNow + 20));
  ASSERT_TRUE(alarms_->Clear(2, kNow + 30));
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].clearedAt, kNow + 10);
  EXPECT_EQ(rows[0].note, "设备已不在列表中");
  EXPECT_EQ(rows[1].note, "");
  EXPECT_EQ(AlarmStore::Open(database_)->NextId(), 3);
}

// A database of an earlier version: the alarm table without owner and note.
// Its rows stay, belong to nobody, and new alarms take ids after them.
TEST(AlarmStoreOpen, ATableOfTheFirstLayoutGetsTheNewColumnsAndItsRowsNoOwner) {
  test::TempDir dir;
  auto database = std::make_shared<DeviceStore>();
  ASSERT_TRUE(database->OpenDeviceStore(dir.path() / "Database.db", kPassword));
  const char* firstLayout =
      "CREATE TABLE \"报警记录\" (\"编号\" INTEGER PRIMARY KEY, \"报警类型\" INTEGER NOT NULL, \"罐号\" TEXT, "
      "\"仪表SN号\" TEXT NOT NULL, \"当前余量\" INTEGER, \"报警重量\" INTEGER, \"报警时间\" INTEGER NOT NULL, "
      "\"确认时间\" INTEGER, \"确认人\" TEXT, \"解除时间\" INTEGER);"
      "INSERT INTO \"报警记录\" VALUES (7, 3, 'A1', 'D0 00 00 00 00 00 00 01', 900, 500, 1772000000, NULL, NULL, NULL);";
  ASSERT_EQ(sqlite3_exec(database->DatabaseHandle(), firstLayout, nullptr, nullptr, nullptr), SQLITE_OK);

  auto alarms = AlarmStore::Open(database);
  ASSERT_NE(alarms, nullptr);
  std::vector<AlarmRecord> rows;
  ASSERT_TRUE(alarms->LoadAll(rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, 7);
  EXPECT_EQ(rows[0].kind, AlarmKind::kOffline);
  EXPECT_EQ(rows[0].account, "");
  for (const char* account : {"", "demo"}) {
    ASSERT_TRUE(alarms->LoadOwnedBy(account, "", rows));
    EXPECT_TRUE(rows.empty()) << "a row of the first layout belongs to no account, not even \"" << account << "\"";
  }
  ASSERT_EQ(alarms->NextId(), 8);
  AlarmRecord next = Alarm(8, kNow);
  next.account = "demo";
  ASSERT_TRUE(alarms->Insert(next));
  ASSERT_TRUE(alarms->LoadOwnedBy("demo", "", rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], next);
  alarms.reset();
  EXPECT_NE(AlarmStore::Open(database), nullptr) << "opened again as it is now";
}

TEST(AlarmStoreOpen, NeedsAnOpenDatabaseAndTheTableLayout) {
  EXPECT_EQ(AlarmStore::Open(nullptr), nullptr);
  EXPECT_EQ(AlarmStore::Open(std::make_shared<DeviceStore>()), nullptr);

  test::TempDir dir;
  const auto path = dir.path() / "Database.db";
  {
    auto database = std::make_shared<DeviceStore>();
    ASSERT_TRUE(database->OpenDeviceStore(path, kPassword));
    ASSERT_EQ(sqlite3_exec(database->DatabaseHandle(), "CREATE TABLE \"报警记录\" (x INTEGER)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(AlarmStore::Open(database), nullptr);
    // Left as it was: no column added to a table that is not ours.
    int columns = 0;
    ASSERT_EQ(sqlite3_exec(
                  database->DatabaseHandle(), "PRAGMA table_info(\"报警记录\")",
                  [](void* out, int, char**, char**) {
                    ++*static_cast<int*>(out);
                    return 0;
                  },
                  &columns, nullptr),
              SQLITE_OK);
    EXPECT_EQ(columns, 1);
  }
}

}  // namespace
}  // namespace quarnel
