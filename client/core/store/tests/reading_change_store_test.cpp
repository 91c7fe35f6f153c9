// The readings' last changes beside the device table: kept across runs, per
// server, one row per instrument.
#include "core/store/reading_change_store.h"

#include <gtest/gtest.h>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

constexpr std::string_view kPassword = "Trv8Lq2Wm5Zc";
constexpr std::string_view kServer = "10.0.0.5:18000";

class ReadingChangeStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }

  // A new run: the database opened again and its device table emptied.
  void Reopen() {
    store_.reset();
    database_ = std::make_shared<DeviceStore>();
    ASSERT_TRUE(database_->OpenDeviceStore(path_, kPassword));
    ASSERT_TRUE(database_->ClearDevices());
    store_ = ReadingChangeStore::Open(database_);
    ASSERT_NE(store_, nullptr);
  }

  std::vector<ReadingChange> Load(std::string_view server) {
    std::vector<ReadingChange> rows;
    EXPECT_TRUE(store_->Load(server, rows));
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.instrumentId < b.instrumentId; });
    return rows;
  }

  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "DataBase" / "Database.db";
  std::shared_ptr<DeviceStore> database_;
  std::unique_ptr<ReadingChangeStore> store_;
};

TEST_F(ReadingChangeStoreTest, ChangesSurviveTheNextRunAndReplaceTheirRow) {
  const ReadingChange a{"01 02 03 04 05 06 07 08", 1200, 1'772'000'000};
  const ReadingChange b{"01 02 03 04 05 06 07 09", -1, 1'772'000'100};
  ASSERT_TRUE(store_->Save(kServer, {a, b}));
  const ReadingChange a2{a.instrumentId, 1100, 1'772'003'600};
  ASSERT_TRUE(store_->Save(kServer, {a2}));
  Reopen();
  EXPECT_EQ(Load(kServer), (std::vector<ReadingChange>{a2, b}));
}

TEST_F(ReadingChangeStoreTest, EachServerHasItsOwnRows) {
  const ReadingChange a{"01 02 03 04 05 06 07 08", 1200, 1'772'000'000};
  ASSERT_TRUE(store_->Save(kServer, {a}));
  EXPECT_TRUE(Load("10.0.0.6:18000").empty());
  EXPECT_EQ(Load(kServer).size(), 1u);
}

}  // namespace
}  // namespace quarnel
