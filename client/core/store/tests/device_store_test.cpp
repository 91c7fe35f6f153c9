#include "core/store/device_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>

#include "core/store/device_columns.h"
#include "core/store/instrument_id.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

using test::InfoRecord;
using test::LiveRecord;
using test::TestId;

constexpr std::string_view kPassword = "Trv8Lq2Wm5Zc";

// Information times in UTC+8, whatever zone the test machine runs in.
LocalSeconds ChinaTime(uint32_t unixSeconds) {
  return LocalSeconds{std::chrono::seconds{unixSeconds}} + std::chrono::hours{8};
}

class DeviceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store_.OpenDeviceStore(path_, kPassword)); }

  std::vector<DeviceRecord> Rows(std::string_view order = "仪表SN号") {
    std::vector<DeviceRecord> rows;
    EXPECT_TRUE(store_.LoadDevices(rows, order));
    return rows;
  }

  test::TempDir dir_;
  std::filesystem::path path_ = dir_.path() / "DataBase" / "Database.db";
  DeviceStore store_{ChinaTime};
};

TEST_F(DeviceStoreTest, FirstLiveUpdateInsertsTheWholeRow) {
  LiveRecord r;
  r.WithId(TestId(1));
  r.Tank("T1").Company("华北砂浆").Site("望京工地").Address("北京").Description("东侧");
  r.Phone("13800000000").Remaining(800).AlarmWeight(800).X(39.9f).Y(116.4f).Online(1);
  r.DeviceStatus(4).LongOffline(1).DetailTracking(1).DeviceFlag(6);
  ASSERT_TRUE(store_.UpdateLiveValues(r.data()));

  DeviceRecord expected = RecordFromLive(r.data());
  EXPECT_EQ(expected.stateText, "缺料");
  EXPECT_EQ(FormatDeviceTime(expected.timeStamp.value), "2000-01-01 01:01:01");
  EXPECT_EQ(store_.FindDeviceByTank("T1"), expected);
  EXPECT_EQ(Rows(), std::vector<DeviceRecord>{expected});
}

TEST_F(DeviceStoreTest, LaterLiveUpdatesChangeOnlyPositionRemainingAndOnline) {
  LiveRecord r;
  r.WithId(TestId(1));
  r.Tank("T1").Company("A").Remaining(5000).AlarmWeight(100).X(1).Y(2).Online(0);
  r.DeviceStatus(1).DeviceFlag(1);
  ASSERT_TRUE(store_.UpdateLiveValues(r.data()));
  DeviceRecord expected = RecordFromLive(r.data());

  r.Tank("T2").Company("B").Remaining(50).AlarmWeight(900).X(3).Y(4).Online(2);
  r.DeviceStatus(9).DeviceFlag(9);
  ASSERT_TRUE(store_.UpdateLiveValues(r.data()));
  expected.coordX = 3;
  expected.coordY = 4;
  expected.remaining = 50;
  expected.online = true;  // any non-zero byte counts on update
  EXPECT_EQ(Rows(), std::vector<DeviceRecord>{expected});
  EXPECT_EQ(Rows()[0].stateText, "正常");  // written by the insert only
}

TEST_F(DeviceStoreTest, RepeatedLiveValuesKeepOneRow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float x, y;
    int32_t remaining;
    uint8_t online;
  };
  uint16_t n = 0;
  for (const Case c : {Case{"plain", 1.5f, 2.5f, 10, 1}, Case{"zeros", 0, 0, 0, 0},
                       Case{"not a number", nan, nan, -1, 3}}) {
    LiveRecord r;
    r.WithId(TestId(++n)).Tank(c.name).X(c.x).Y(c.y).Remaining(c.remaining).Online(c.online);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store_.UpdateLiveValues(r.data())) << c.name;
    const auto batch = std::vector<uint8_t>(r.data(), r.data() + pelmark::kGprsBaseInfoSize);
    ASSERT_TRUE(store_.UpdateLiveValuesBatch(batch.data(), 1)) << c.name;
    EXPECT_EQ(Rows().size(), static_cast<size_t>(n)) << c.name;
  }
  EXPECT_EQ(store_.FindDeviceByTank("not a number").coordX, 0);  // stored as empty
}

TEST_F(DeviceStoreTest, InfoUpdateChangesDescriptiveColumnsOfALiveRow) {
  LiveRecord live;
  live.WithId(TestId(7));
  live.Tank("T7").Remaining(10).AlarmWeight(20).X(5).Y(6).Online(1).DeviceStatus(3);
  live.DetailTracking(1).DeviceFlag(2).Company("old").Address("old");
  ASSERT_TRUE(store_.UpdateLiveValues(live.data()));

  InfoRecord info;
  info.WithId(TestId(7));
  info.Tank("T7-new").Company("新公司").Site("新工地").Address("新地址").Phone("010");
  info.Description("d'x").Mortar("M15").AlarmWeight(300).LongOffline(1).Online(0);
  info.DeviceStatus(8).Time(1700000000);
  ASSERT_TRUE(store_.UpdateInfoValues(info.data()));

  DeviceRecord expected = RecordFromLive(live.data());
  expected.tankNo = "T7-new";
  expected.companyName = "新公司";
  expected.siteName = "新工地";
  expected.address = "新地址";
  expected.contactPhone = "010";
  expected.description = "d'x";
  expected.mortarType = "M15";
  expected.alarmWeight = 300;
  expected.longOffline = 1;
  expected.online = false;
  EXPECT_EQ(Rows(), std::vector<DeviceRecord>{expected});
}

TEST_F(DeviceStoreTest, InfoInsertCarriesTheLocalTimeOfTheInformation) {
  InfoRecord info;
  info.WithId(TestId(3));
  info.Tank("T3").Mortar("M5").Time(946684800).DeviceStatus(5);  // 2000-01-01 00:00 UTC
  ASSERT_TRUE(store_.UpdateInfoValues(info.data()));
  const DeviceRecord row = store_.FindDeviceByTank("T3");
  EXPECT_EQ(FormatDeviceTime(row.timeStamp.value), "2000-01-01 08:00:00");
  EXPECT_TRUE(row.timeStamp.valid);
  EXPECT_EQ(row, RecordFromInfo(info.data(), ChinaTime));

  LiveRecord live;
  live.WithId(TestId(3));
  live.Tank("ignored").X(7).Y(8).Remaining(99);
  ASSERT_TRUE(store_.UpdateLiveValues(live.data()));
  DeviceRecord expected = RecordFromInfo(info.data(), ChinaTime);
  expected.coordX = 7;
  expected.coordY = 8;
  expected.remaining = 99;
  EXPECT_EQ(Rows(), std::vector<DeviceRecord>{expected});
}

TEST_F(DeviceStoreTest, OnlineByteRulesOfInsertsAndUpdates) {
  struct Case {
    uint8_t byte;
    bool inserted, updated;
  };
  uint16_t n = 0;
  for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}}) {
    SCOPED_TRACE(int{c.byte});
    LiveRecord live;
    live.WithId(TestId(++n)).Tank("L").Online(c.byte);
    ASSERT_TRUE(store_.UpdateLiveValues(live.data()));
    EXPECT_EQ(store_.FindDeviceByTank("L").online, c.inserted);
    ASSERT_TRUE(store_.UpdateLiveValues(live.data()));
    EXPECT_EQ(store_.FindDeviceByTank("L").online, c.updated);

    InfoRecord info;
    info.WithId(TestId(++n)).Tank("I").Online(c.byte);
    ASSERT_TRUE(store_.UpdateInfoValues(info.data()));
    EXPECT_EQ(store_.FindDeviceByTank("I").online, c.inserted);
    ASSERT_TRUE(store_.UpdateInfoValues(info.data()));
    EXPECT_EQ(store_.FindDeviceByTank("I").online, c.updated);
    ASSERT_TRUE(store_.ClearDevices());
  }
}

TEST_F(DeviceStoreTest, TextsThatLookLikeStatementsAreStoredAndFoundUnchanged) {
  const std::vector<std::string> tanks{"O'Neil", "a';--", "x\"y", "1 OR 1=", "%", "_", "''", "罐'"};
  uint16_t n = 0;
  for (const std::string& tank : tanks) {
    LiveRecord r;
    r.WithId(TestId(++n)).Tank(tank).Description("'); DROP TABLE 设备信息; --");
    r.Company("Bob's \"Mortar\" \\ Co.");
    ASSERT_TRUE(store_.UpdateLiveValues(r.data())) << tank;
  }
  for (const std::string& tank : tanks) {
    const DeviceRecord row = store_.FindDeviceByTank(tank);
    EXPECT_EQ(row.tankNo, tank);
    EXPECT_EQ(row.description, "'); DROP TABLE 设备信息; --");
    EXPECT_EQ(row.companyName, "Bob's \"Mortar\" \\ Co.");
  }
  EXPECT_EQ(Rows().size(), tanks.size());
  EXPECT_EQ(store_.FindDeviceByTank("O'"), DeviceRecord{});  // no pattern matching either
}

TEST_F(DeviceStoreTest, FindingAMissingTankGivesANewRecord) {
  LiveRecord r;
  r.WithId(TestId(1)).Tank("T1").X(3);
  ASSERT_TRUE(store_.UpdateLiveValues(r.data()));
  const DeviceRecord missing = store_.FindDeviceByTank("T9");
  EXPECT_EQ(missing, DeviceRecord{});
  EXPECT_EQ(missing.coordX, 0);
  EXPECT_TRUE(missing.timeStamp.valid);
}

// Devices whose columns are ranked differently, so that every sort column
// gives its own order, with a tie in some columns.
void FillForSorting(DeviceStore& store) {
  struct Values {
    const char *tank, *company, *site, *mortar, *phone, *description, *address;
    int32_t remaining, alarm;
    float x, y;
    uint8_t online, longOffline;
  };
  const Values values[] = {
      {"T3", "乙", "c", "M10", "3", "b", "y", 300, 100, 2.5f, -1, 1, 0},
      {"T1", "甲", "a", "M5", "2", "c", "x", 10, 500, -7, 3, 0, 1},
      {"T4", "丙", "b", "M20", "1", "a", "z", 90, 90, 9, 0.5f, 1, 0},
      {"T2", "甲", "d", "M7.5", "4", "d", "w", 4000, 100, 0, 1, 0, 1},
  };
  uint16_t n = 0;
  for (const Values& v : values) {
    ++n;
    LiveRecord live;
    live.WithId(TestId(n)).Tank(v.tank).Remaining(v.remaining).AlarmWeight(v.alarm).X(v.x).Y(v.y);
    ASSERT_TRUE(store.UpdateLiveValues(live.data()));
    InfoRecord info;
    info.WithId(TestId(n)).Tank(v.tank).Company(v.company).Site(v.site).Mortar(v.mortar);
    info.Phone(v.phone).Description(v.description).Address(v.address).AlarmWeight(v.alarm);
    info.Online(v.online).LongOffline(v.longOffline);
    ASSERT_TRUE(store.UpdateInfoValues(info.data()));
  }
}

TEST_F(DeviceStoreTest, LoadsInAscendingOrderOfEachOfferedColumn) {
  FillForSorting(store_);
  const std::vector<DeviceRecord> inserted = Rows();  // IDs ascend in insertion order
  ASSERT_EQ(inserted.size(), 4u);

  using Less = std::function<bool(const DeviceRecord&, const DeviceRecord&)>;
  const auto by = [](auto field) -> Less {
    return [field](const DeviceRecord& a, const DeviceRecord& b) { return a.*field < b.*field; };
  };
  const std::vector<std::pair<std::string, Less>> columns{
      {"罐号", by(&DeviceRecord::tankNo)},           {"公司名称", by(&DeviceRecord::companyName)},
      {"工地名称", by(&DeviceRecord::siteName)},     {"当前状态", by(&DeviceRecord::stateText)},
      {"当前余量", by(&DeviceRecord::remaining)},    {"砂浆类型", by(&DeviceRecord::mortarType)},
      {"联系电话", by(&DeviceRecord::contactPhone)}, {"仪表SN号", by(&DeviceRecord::instrumentId)},
      {"定位_X", by(&DeviceRecord::coordX)},         {"定位_Y", by(&DeviceRecord::coordY)},
      {"描述", by(&DeviceRecord::description)},      {"是否在线", by(&DeviceRecord::online)},
      {"现场地址", by(&DeviceRecord::address)},      {"长期离线", by(&DeviceRecord::longOffline)},
      {"报警重量", by(&DeviceRecord::alarmWeight)},
  };
  ASSERT_EQ(columns.size(), OrderableDeviceColumns().size());
  for (const auto& [name, less] : columns) {
    std::vector<DeviceRecord> expected = inserted;
    std::stable_sort(expected.begin(), expected.end(), less);  // ties keep arrival order
    EXPECT_EQ(Rows(name), expected) << name;
  }
}

TEST_F(DeviceStoreTest, UnknownOrderColumnsGiveAnEmptyListAndRunNothing) {
  FillForSorting(store_);
  for (const char* name : {"", "罐号 DESC", "罐号; DROP TABLE 设备信息", "\"罐号\"", "罐号 ",
                           "rowid", "信息时间", "设备状态", "详细跟踪", "设备标志", "1"}) {
    std::vector<DeviceRecord> rows(3);
    EXPECT_FALSE(store_.LoadDevices(rows, name)) << name;
    EXPECT_TRUE(rows.empty()) << name;
  }
  EXPECT_EQ(Rows("罐号").size(), 4u);
}

TEST(DeviceStoreOpenTest, CreatesTheFolderTheFileAndTheTable) {
  test::TempDir dir;
  const auto path = dir.path() / "DataBase" / "Database.db";
  LiveRecord r;
  r.WithId(TestId(1)).Tank("T1");
  {
    DeviceStore store;
    ASSERT_TRUE(store.OpenDeviceStore(path, kPassword));
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(store.UpdateLiveValues(r.data()));
  }
  DeviceStore reopened;
  ASSERT_TRUE(reopened.OpenDeviceStore(path, kPassword));
  EXPECT_EQ(reopened.FindDeviceByTank("T1").instrumentId, InstrumentIdText(r.data()));
  // Every start empties the table before the first device arrives.
  ASSERT_TRUE(reopened.ClearDevices());
  std::vector<DeviceRecord> rows;
  EXPECT_TRUE(reopened.LoadDevices(rows, "罐号"));
  EXPECT_TRUE(rows.empty());
}

TEST(DeviceStoreOpenTest, TheFileIsNotReadableWithoutThePassword) {
  test::TempDir dir;
  const auto path = dir.path() / "Database.db";
  {
    DeviceStore store;
    ASSERT_TRUE(store.OpenDeviceStore(path, kPassword));
    LiveRecord r;
    r.WithId(TestId(1)).Tank("SECRET-1");
    ASSERT_TRUE(store.UpdateLiveValues(r.data()));
  }
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("SECRET-1"), std::string::npos);
}

TEST(DeviceStoreOpenTest, AWrongPasswordFailsAndKeepsNoConnection) {
  test::TempDir dir;
  const auto path = dir.path() / "Database.db";
  LiveRecord r;
  r.WithId(TestId(1)).Tank("T1");
  {
    DeviceStore store;
    ASSERT_TRUE(store.OpenDeviceStore(path, kPassword));
    ASSERT_TRUE(store.UpdateLiveValues(r.data()));
  }
  DeviceStore store;
  for (std::string_view wrong :
       {std::string_view("trv8Lq2Wm5Zc"), std::string_view(""), std::string_view("x'; --")}) {
    EXPECT_FALSE(store.OpenDeviceStore(path, wrong)) << wrong;
    EXPECT_FALSE(store.IsOpen());
  }
  std::vector<DeviceRecord> rows;
  EXPECT_FALSE(store.UpdateLiveValues(r.data()));
  EXPECT_FALSE(store.ClearDevices());
  EXPECT_FALSE(store.LoadDevices(rows, "罐号"));
  EXPECT_EQ(store.FindDeviceByTank("T1"), DeviceRecord{});
  // The file was left as it was: the right password still reads the row.
  ASSERT_TRUE(store.OpenDeviceStore(path, kPassword));
  EXPECT_EQ(store.FindDeviceByTank("T1").tankNo, "T1");
  // Open again returns at once, whatever it is given.
  EXPECT_TRUE(store.OpenDeviceStore(dir.path() / "other.db", "wrong"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "other.db"));
}

TEST(DeviceStoreOpenTest, AFileThatIsNoDatabaseIsRefusedAndLeftAlone) {
  test::TempDir dir;
  const auto path = dir.path() / "Database.db";
  const std::string junk(4096, 'j');
  std::ofstream(path, std::ios::binary) << junk;
  DeviceStore store;
  EXPECT_FALSE(store.OpenDeviceStore(path, kPassword));
  std::ifstream file(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, junk);
}

TEST(DeviceStoreOpenTest, NullRecordsAreRefused) {
  test::TempDir dir;
  DeviceStore store;
  ASSERT_TRUE(store.OpenDeviceStore(dir.path() / "Database.db", kPassword));
  EXPECT_FALSE(store.UpdateLiveValues(nullptr));
  EXPECT_FALSE(store.InsertFromLive(nullptr));
  EXPECT_FALSE(store.UpdateInfoValues(nullptr));
  EXPECT_FALSE(store.InsertFromInfo(nullptr));
  EXPECT_FALSE(store.UpdateLiveValuesBatch(nullptr, 1));
  EXPECT_FALSE(store.UpdateInfoValuesBatch(nullptr, 1));
  EXPECT_TRUE(store.UpdateLiveValuesBatch(nullptr, 0));
  LiveRecord r;
  EXPECT_FALSE(store.UpdateLiveValuesBatch(r.data(), -1));
}

}  // namespace
}  // namespace quarnel
