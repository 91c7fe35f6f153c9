// The data center and its local device table on the real store.
#include <gtest/gtest.h>

#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;

class LocalTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFake();
    options.functions = FakeFunctions();
    options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
    options.settingsLocation.keyPath = (folder.Path() / "key").string();
    options.databaseFolder = (folder.Path() / "DataBase").string();
    options.pause = [](std::chrono::milliseconds) {};
  }
  std::filesystem::path DatabaseFile() const { return folder.Path() / "DataBase" / "Database.db"; }

  TempFolder folder;
  DataCenterOptions options;
};

TEST_F(LocalTableTest, ARunStartsWithAnEmptyTableAndFillsItFromTheRefresh) {
  {
    CDeviceStore earlier;
    ASSERT_TRUE(earlier.OpenDeviceStore(DatabaseFile(), kDefaultDatabasePassword));
    const auto old = MakeDevice(99, "OLD");
    ASSERT_TRUE(earlier.InsertFromLive(old.data()));
  }
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 50, 100), MakeDevice(2, "A2", 5000, 100)};
  }
  CDataCenter dc(options);
  ASSERT_NE(dc.Store(), nullptr);
  dc.SetLoggedIn(true);
  ASSERT_EQ(dc.RefreshDevices(1), 1);
  std::vector<DeviceRecord> rows;
  ASSERT_TRUE(dc.Store()->LoadDevices(rows, "罐号"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].tankNo, "A1");
  EXPECT_EQ(rows[0].stateText, "缺料");
  EXPECT_EQ(rows[1].remaining, 5000);
}

TEST_F(LocalTableTest, AWrongDatabasePasswordLeavesTheProgramRunningWithoutTheTable) {
  {
    CDeviceStore other;
    ASSERT_TRUE(other.OpenDeviceStore(DatabaseFile(), "another-password"));
  }
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1")};
  }
  CDataCenter dc(options);
  EXPECT_EQ(dc.Store(), nullptr);
  EXPECT_EQ(dc.DeviceTable(), nullptr);
  dc.SetLoggedIn(true);
  EXPECT_EQ(dc.RefreshDevices(1), 1);
  EXPECT_EQ(dc.Devices().size(), 1u);
}

}  // namespace
}  // namespace quarnel
