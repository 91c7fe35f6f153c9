// The data center and its local device table on the real store.
#include <gtest/gtest.h>

#include "core/datacenter/command_codes.h"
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

TEST_F(LocalTableTest, AnUnreadableDatabaseIsKeptAsideReplacedAndReported) {
  {
    CDeviceStore other;
    ASSERT_TRUE(other.OpenDeviceStore(DatabaseFile(), "another-password"));
  }
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1")};
  }
  CDataCenter dc(options);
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

TEST_F(LocalTableTest, AReadableDatabasePostsNothing) {
  CDataCenter dc(options);
  ASSERT_NE(dc.Store(), nullptr);
  EXPECT_TRUE(dc.TakePendingNotifications().empty());
}

}  // namespace
}  // namespace quarnel
