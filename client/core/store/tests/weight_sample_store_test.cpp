// The seen weights beside the device table: kept across runs, pruned by age.
#include "core/store/weight_sample_store.h"

#include <gtest/gtest.h>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

constexpr std::string_view kPassword = "Trv8Lq2Wm5Zc";

class WeightSampleStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }
  void Reopen() {
    samples_.reset();
    database_ = std::make_shared<DeviceStore>();
    ASSERT_TRUE(database_->OpenDeviceStore(path_, kPassword));
    ASSERT_TRUE(database_->ClearDevices());
    samples_ = WeightSampleStore::Open(database_);
    ASSERT_NE(samples_, nullptr);
  }
  std::vector<StoredWeight> Since(int64_t since) {
    std::vector<StoredWeight> out;
    EXPECT_TRUE(samples_->LoadSince(since, out));
    return out;
  }

  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "DataBase" / "Database.db";
  std::shared_ptr<DeviceStore> database_;
  std::unique_ptr<WeightSampleStore> samples_;
};

TEST_F(WeightSampleStoreTest, PointsSurviveTheNextRunAndAgeOut) {
  const std::vector<StoredWeight> points{{"B'1", 1200, 700}, {"A", 600, 900}, {"A", 1200, 880}};
  ASSERT_TRUE(samples_->Add(points));
  ASSERT_TRUE(samples_->Add({{"A", 1200, 870}}));  // the same point again replaces it
  Reopen();  // the device table is emptied at start; the weights stay
  EXPECT_EQ(Since(0), (std::vector<StoredWeight>{{"A", 600, 900}, {"A", 1200, 870}, {"B'1", 1200, 700}}));
  EXPECT_EQ(Since(1200).size(), 2u);
  EXPECT_EQ(samples_->PruneBefore(1200), 1);
  EXPECT_EQ(Since(0).size(), 2u);
}

}  // namespace
}  // namespace quarnel
