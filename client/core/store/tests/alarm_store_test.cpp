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
  }
}

}  // namespace
}  // namespace quarnel
