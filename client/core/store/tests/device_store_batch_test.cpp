#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/database_connection.h"
#include "core/store/device_store.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

using test::InfoRecord;
using test::LiveRecord;
using test::TestId;

constexpr std::string_view kPassword = "Trv8Lq2Wm5Zc";

// Records back to back, as the data center hands a whole refresh over.
template <typename Record>
std::vector<uint8_t> Concat(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  for (const Record& r : records) bytes.insert(bytes.end(), r.data(), r.data() + sizeof(Record));
  return bytes;
}

std::vector<LiveRecord> Refresh(int count, int32_t remaining) {
  std::vector<LiveRecord> records(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    records[static_cast<size_t>(i)]
        .WithId(TestId(static_cast<uint16_t>(i)))
        .Tank("T" + std::to_string(i))
        .Remaining(remaining + i)
        .Online(1);
  }
  return records;
}

class DeviceStoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store_.OpenDeviceStore(path_, kPassword)); }

  std::vector<DeviceRecord> Rows() {
    std::vector<DeviceRecord> rows;
    EXPECT_TRUE(store_.LoadDevices(rows, "仪表SN号"));
    return rows;
  }

  // Another connection to the same file makes the table refuse some rows,
  // standing in for a statement that fails at run time.
  void RefuseInsertsOfTankFail() {
    auto connection = DatabaseConnection::OpenConnection(path_, kPassword);
    ASSERT_TRUE(connection);
    auto executor = StatementExecutor::Create(connection->handle());
    ASSERT_TRUE(executor);
    auto trigger = PreparedStatement::Prepare(
        connection->handle(),
        "CREATE TRIGGER refuse BEFORE INSERT ON \"设备信息\" WHEN NEW.\"罐号\" = 'FAIL' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(trigger);
    ASSERT_TRUE(executor->ExecuteStatement(*trigger, {}));
  }

  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "Database.db";
  DeviceStore store_;
};

TEST_F(DeviceStoreBatchTest, BatchInsertsNewDevicesThenUpdatesThem) {
  const auto first = Concat(Refresh(629, 1000));
  ASSERT_TRUE(store_.UpdateLiveValuesBatch(first.data(), 629));
  std::vector<DeviceRecord> rows = Rows();
  ASSERT_EQ(rows.size(), 629u);
  EXPECT_EQ(rows[5].remaining, 1005);

  const auto second = Concat(Refresh(629, 7));
  ASSERT_TRUE(store_.UpdateLiveValuesBatch(second.data(), 629));
  rows = Rows();
  ASSERT_EQ(rows.size(), 629u);
  EXPECT_EQ(rows[5].remaining, 12);
  EXPECT_EQ(rows[628].remaining, 635);
}

TEST_F(DeviceStoreBatchTest, AFailingRecordUndoesTheWholeBatchAndIsReported) {
  const auto known = Concat(Refresh(3, 100));
  ASSERT_TRUE(store_.UpdateLiveValuesBatch(known.data(), 3));
  RefuseInsertsOfTankFail();

  std::vector<LiveRecord> records = Refresh(6, 500);  // 3 known, 3 new
  records[4].Tank("FAIL");
  const auto bytes = Concat(records);
  EXPECT_FALSE(store_.UpdateLiveValuesBatch(bytes.data(), 6));
  const std::vector<DeviceRecord> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);  // the new device 3 before the failure is gone too
  EXPECT_EQ(rows[0].remaining, 100);
  EXPECT_EQ(rows[2].remaining, 102);

  EXPECT_FALSE(store_.UpdateLiveValues(records[4].data()));
  EXPECT_TRUE(store_.UpdateLiveValues(records[3].data()));
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(DeviceStoreBatchTest, InfoBatchInsertsAndUpdates) {
  std::vector<InfoRecord> records(3);
  for (uint16_t i = 0; i < 3; ++i) records[i].WithId(TestId(i)).Tank("I" + std::to_string(i));
  auto bytes = Concat(records);
  ASSERT_TRUE(store_.UpdateInfoValuesBatch(bytes.data(), 3));
  records[1].Mortar("M30");
  bytes = Concat(records);
  ASSERT_TRUE(store_.UpdateInfoValuesBatch(bytes.data(), 3));
  const std::vector<DeviceRecord> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].mortarType, "M30");
}

}  // namespace
}  // namespace quarnel
