#include "core/store/device_sources.h"

#include <gtest/gtest.h>

#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

using test::InfoRecord;
using test::LiveRecord;

TEST(DeviceSourcesTest, LiveRecordFillsEveryColumnFromItsOffset) {
  LiveRecord r;
  r.WithId({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xFE});
  r.Address("北京市朝阳区").Online(1).LongOffline(2).DetailTracking(1).DeviceFlag(7);
  r.DeviceStatus(3).Remaining(5000).X(39.5f).Y(116.25f).Tank("A-07").Site("望京工地");
  r.Company("华北砂浆").Description("东侧").Phone("13800000000").AlarmWeight(1200);
  r.U8(43, 0xEE);  // bytes the table does not read stay out of the row
  r.U32(192, 0xDEADBEEF);

  const DeviceRecord d = RecordFromLive(r.data());
  EXPECT_EQ(d.instrumentId, "01 02 03 04 05 06 07 FE");
  EXPECT_EQ(d.tankNo, "A-07");
  EXPECT_EQ(d.companyName, "华北砂浆");
  EXPECT_EQ(d.siteName, "望京工地");
  EXPECT_EQ(d.stateText, "正常");
  EXPECT_EQ(d.remaining, 5000);
  EXPECT_EQ(d.mortarType, "");
  EXPECT_EQ(d.contactPhone, "13800000000");
  EXPECT_EQ(d.description, "东侧");
  EXPECT_TRUE(d.online);
  EXPECT_EQ(d.deviceStatus, 3);
  EXPECT_DOUBLE_EQ(d.coordX, 39.5);
  EXPECT_DOUBLE_EQ(d.coordY, 116.25);
  EXPECT_EQ(d.timeStamp, DeviceTime::At(MakeLocalTime(2000, 1, 1, 1, 1, 1)));
  EXPECT_EQ(d.alarmWeight, 1200);
  EXPECT_EQ(d.address, "北京市朝阳区");
  EXPECT_EQ(d.longOffline, 2);
  EXPECT_EQ(d.detailTracking, 1);
  EXPECT_EQ(d.deviceFlag, 7);
  EXPECT_EQ(d.spare, 0);
}

TEST(DeviceSourcesTest, TextsThatFillTheirFieldStopAtTheFieldsEnd) {
  LiveRecord live;
  live.Tank("ABCDEFGH").Site("neighbour");
  EXPECT_EQ(RecordFromLive(live.data()).tankNo, "ABCDEFGH");
  InfoRecord info;
  info.Mortar("M7.5-XYZ").AlarmWeight(0x41414141).Tank("12345678").Site("next");
  const DeviceRecord d = RecordFromInfo(info.data(), SystemLocalTime);
  EXPECT_EQ(d.mortarType, "M7.5-XYZ");
  EXPECT_EQ(d.tankNo, "12345678");
}

TEST(DeviceSourcesTest, LiveStateIsLowWhenAlarmWeightReachesRemaining) {
  struct Case {
    int32_t remaining, alarm;
    const char* state;
  };
  for (const Case c : {Case{1000, 999, "正常"}, Case{1000, 1000, "缺料"}, Case{1000, 1001, "缺料"},
                       Case{-1, 0, "缺料"}, Case{0, -5, "正常"}}) {
    LiveRecord r;
    r.Remaining(c.remaining).AlarmWeight(c.alarm);
    EXPECT_EQ(RecordFromLive(r.data()).stateText, c.state) << c.remaining << " / " << c.alarm;
  }
}

TEST(DeviceSourcesTest, OnlineByteRulesDifferBetweenInsertAndUpdate) {
  struct Case {
    uint8_t byte;
    bool inserted, updated;
  };
  for (const Case c :
       {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}, Case{255, false, true}}) {
    LiveRecord live;
    live.Online(c.byte);
    EXPECT_EQ(RecordFromLive(live.data()).online, c.inserted) << int{c.byte};
    EXPECT_EQ(LiveValuesOf(live.data()).online, c.updated) << int{c.byte};
    InfoRecord info;
    info.Online(c.byte);
    EXPECT_EQ(RecordFromInfo(info.data(), SystemLocalTime).online, c.inserted) << int{c.byte};
    EXPECT_EQ(InfoOnlineForUpdate(info.data()), c.updated) << int{c.byte};
  }
}

TEST(DeviceSourcesTest, InfoRecordFillsItsColumnsAndLeavesTheRestNew) {
  InfoRecord r;
  r.WithId({0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0x11, 0x22, 0x33});
  r.Company("华北砂浆").Address("朝阳路1号").Phone("010-1234").Time(946684800);
  r.Online(1).LongOffline(1).DeviceStatus(9).Description("西侧").Mortar("M10");
  r.AlarmWeight(-3).Tank("B-2").Site("大兴工地");
  // Seconds reach the converter as they are; the row keeps what it returns.
  uint32_t seen = 0;
  const LocalTimeConverter toLocal = [&](uint32_t s) {
    seen = s;
    return MakeLocalTime(2000, 1, 1, 8, 0, 0);
  };

  const DeviceRecord d = RecordFromInfo(r.data(), toLocal);
  EXPECT_EQ(seen, 946684800u);
  EXPECT_EQ(d.timeStamp, DeviceTime::At(MakeLocalTime(2000, 1, 1, 8, 0, 0)));
  EXPECT_EQ(d.instrumentId, "AA BB CC DD 00 11 22 33");
  EXPECT_EQ(d.companyName, "华北砂浆");
  EXPECT_EQ(d.address, "朝阳路1号");
  EXPECT_EQ(d.contactPhone, "010-1234");
  EXPECT_TRUE(d.online);
  EXPECT_EQ(d.longOffline, 1);
  EXPECT_EQ(d.deviceStatus, 9);
  EXPECT_EQ(d.description, "西侧");
  EXPECT_EQ(d.mortarType, "M10");
  EXPECT_EQ(d.alarmWeight, -3);
  EXPECT_EQ(d.tankNo, "B-2");
  EXPECT_EQ(d.siteName, "大兴工地");
  EXPECT_EQ(d.stateText, "");
  EXPECT_EQ(d.remaining, 0);
  EXPECT_EQ(d.coordX, 0);
  EXPECT_EQ(d.coordY, 0);
  EXPECT_EQ(d.detailTracking, 0);
  EXPECT_EQ(d.deviceFlag, 0);
}

TEST(DeviceSourcesTest, SystemLocalTimeFollowsTheTimeZone) {
  // UTC+8 without daylight saving, as the operators' machines run.
  const char* saved = getenv("TZ");
  const std::string previous = saved ? saved : "";
  setenv("TZ", "CST-8", 1);
  tzset();
  EXPECT_EQ(FormatDeviceTime(SystemLocalTime(0)), "1970-01-01 08:00:00");
  EXPECT_EQ(FormatDeviceTime(SystemLocalTime(4294967295u)), "2106-02-07 14:28:15");
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace quarnel
