// The alarm lifecycle over scripted sequences of device lists: each step is
// one tick of the periodic job with the device list of that moment.
#include "core/datacenter/alarm_book.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/datacenter/alarm_conditions.h"
#include "core/datacenter/alarm_texts.h"
#include "core/datacenter/tests/model_test_support.h"
#include "protocol/gbk_text.h"

namespace quarnel {
namespace {

using testing::MakeDevice;

constexpr int64_t kStart = 1'772'000'000;

struct Tank {
  int index;
  const char* tankNo;
  int32_t remaining;
  int32_t alarmWeight = 500;
  uint32_t capacity = 10'000;  // 5 %: the margin is 500 kg
  bool online = true;
};

GprsBaseInfo Device(const Tank& t) {
  GprsBaseInfo device;
  device.bytes = MakeDevice(t.index, "", t.remaining, t.alarmWeight);
  pelmark::WriteGbkFieldLossy(device.bytes.data() + pelmark::gprs_base_info::kTankNo, GprsBaseInfo::kTankNoWidth,
                              t.tankNo);
  pelmark::PutU32(device.bytes.data() + pelmark::gprs_base_info::kCapacity, t.capacity);
  device.bytes[pelmark::gprs_base_info::kOnline] = t.online ? 1 : 0;
  return device;
}

// "缺料报警 A1": the kind and the tank of an alarm.
std::string Label(const AlarmRecord& alarm) { return std::string(AlarmKindName(alarm.kind)) + " " + alarm.tankNo; }

struct Step {
  std::vector<Tank> tanks;
  std::string raised;                // "" for none
  std::vector<std::string> cleared;  // in list order
};

struct Script {
  const char* name;
  std::vector<Step> steps;
  AlarmSettings margin{};
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class Scripts : public ::testing::TestWithParam<Script> {};

TEST_P(Scripts, EachTickRaisesAndClearsAsScripted) {
  AlarmBook book;
  int64_t now = kStart;
  int step = 0;
  for (const Step& s : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(++step));
    std::vector<GprsBaseInfo> devices;
    for (const Tank& t : s.tanks) devices.push_back(Device(t));
    const AlarmTick tick = book.Scan(devices, GetParam().margin, now += 2);
    EXPECT_EQ(tick.raised ? Label(*tick.raised) : "", s.raised);
    std::vector<std::string> cleared;
    for (const AlarmRecord& alarm : tick.cleared) {
      cleared.push_back(Label(alarm));
      EXPECT_EQ(alarm.clearedAt, now);
    }
    EXPECT_EQ(cleared, s.cleared);
  }
}

const Script kScripts[] = {
    {"LowRaisesOnceClearsAboveTheMarginAndRaisesAgain",
     {{{{1, "A1", 501}}, "", {}},
      {{{1, "A1", 500}}, "缺料报警 A1", {}},
      {{{1, "A1", 300}}, "", {}},
      {{{1, "A1", 900}}, "", {}},   // above the alarm weight, inside the margin
      {{{1, "A1", 1000}}, "", {}},  // at alarm weight + margin: not above it
      {{{1, "A1", 1001}}, "", {"缺料报警 A1"}},
      {{{1, "A1", 800}}, "", {}},
      {{{1, "A1", 450}}, "缺料报警 A1", {}},
      {{{1, "A1", 20'000}}, "", {"缺料报警 A1"}}}},
    {"SmallTankClearsAtLeastTheMinimumAbove",
     {{{{1, "A1", 200, 200, 1'000}}, "缺料报警 A1", {}},  // 5 % is 50 kg: 100 kg holds
      {{{1, "A1", 300, 200, 1'000}}, "", {}},
      {{{1, "A1", 301, 200, 1'000}}, "", {"缺料报警 A1"}}}},
    {"MarginFromTheSettings",
     {{{{1, "A1", 500}}, "缺料报警 A1", {}},
      {{{1, "A1", 501}}, "", {}},  // 10 % of 10,000: clears above 1,500
      {{{1, "A1", 1'501}}, "", {"缺料报警 A1"}}},
     {10, 0, true, false}},
    {"FaultyReadingNeitherRaisesNorClearsLow",
     {{{{1, "A1", -1, 0}}, "读数异常 A1", {}},  // the held -1 with alarm weight 0 is not low
      {{{1, "A1", -1, 0}}, "", {}},
      {{{1, "A1", 5'000, 0}}, "", {"读数异常 A1"}},
      {{{1, "A1", 400}}, "缺料报警 A1", {}},
      {{{1, "A1", -1}}, "读数异常 A1", {}},  // the low alarm stays open
      {{{1, "A1", -1}}, "", {}},
      {{{1, "A1", 450}}, "", {"读数异常 A1"}},  // still low: no second low alarm
      {{{1, "A1", 9'000}}, "", {"缺料报警 A1"}}}},
    {"OfflineAndBack",
     {{{{1, "A1", 5'000, 500, 10'000, false}}, "离线报警 A1", {}},
      {{{1, "A1", 5'000, 500, 10'000, false}}, "", {}},
      {{{1, "A1", 5'000}}, "", {"离线报警 A1"}},
      {{{1, "A1", 5'000, 500, 10'000, false}}, "离线报警 A1", {}}}},
    {"TwoTanksLowInOneTickRaiseOnePerTickInListOrder",
     {{{{1, "A1", 100}, {2, "B2", 5'000}, {3, "C3", 100}}, "缺料报警 A1", {}},
      {{{1, "A1", 100}, {2, "B2", 5'000}, {3, "C3", 100}}, "缺料报警 C3", {}},
      {{{1, "A1", 100}, {2, "B2", 5'000}, {3, "C3", 100}}, "", {}}}},
    {"ClearsDoNotWaitForTheirTurn",
     {{{{1, "A1", 100}, {2, "B2", 100}}, "缺料报警 A1", {}},
      {{{1, "A1", 100}, {2, "B2", 100}}, "缺料报警 B2", {}},
      {{{1, "A1", 9'000}, {2, "B2", 9'000}, {3, "C3", 100}}, "缺料报警 C3", {"缺料报警 A1", "缺料报警 B2"}}}},
    {"ATankThatRecoversBeforeItsTurnRaisesNothing",
     {{{{1, "A1", 100}, {2, "B2", 100}}, "缺料报警 A1", {}},
      {{{1, "A1", 100}, {2, "B2", 700}}, "", {}}}},
    {"OneTanksAlarmsComeLowReadingOffline",
     {{{{1, "A1", 100, 500, 10'000, false}}, "缺料报警 A1", {}},
      {{{1, "A1", -1, 500, 10'000, false}}, "读数异常 A1", {}},
      {{{1, "A1", -1, 500, 10'000, false}}, "离线报警 A1", {}},
      {{{1, "A1", -1, 500, 10'000, false}}, "", {}}}},
    {"NegativeReadingsCompareSigned",
     {{{{1, "A1", -5, -5}}, "缺料报警 A1", {}},
      {{{2, "B2", 0, -1}}, "", {}}}},
};

INSTANTIATE_TEST_SUITE_P(Lifecycle, Scripts, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlarmBook, RaisedAlarmHoldsTheTankAsItWas) {
  AlarmBook book;
  GprsBaseInfo device = Device({0, "罐A1", 480});
  for (int i = 0; i < 8; ++i) device.bytes[i] = static_cast<uint8_t>(i + 1);
  const AlarmTick tick = book.Scan({&device, 1}, {}, kStart);
  ASSERT_TRUE(tick.raised);
  const AlarmRecord& alarm = *tick.raised;
  EXPECT_EQ(alarm.id, 1);
  EXPECT_EQ(alarm.kind, AlarmKind::kLowMaterial);
  EXPECT_EQ(alarm.instrumentId, "01 02 03 04 05 06 07 08");
  EXPECT_EQ(alarm.remaining, 480);
  EXPECT_EQ(alarm.alarmWeight, 500);
  EXPECT_EQ(alarm.raisedAt, kStart);
  EXPECT_FALSE(alarm.Acknowledged());
  EXPECT_FALSE(alarm.Cleared());
  EXPECT_EQ(AlarmStatusText(alarm), "缺料报警    罐号:罐A1     仪表ID：01 02 03 04 05 06 07 08");
  AlarmRecord offline = alarm;
  offline.kind = AlarmKind::kOffline;
  EXPECT_EQ(AlarmStatusText(offline), "离线报警    罐号:罐A1     仪表ID：01 02 03 04 05 06 07 08");
  offline.kind = AlarmKind::kBadReading;
  EXPECT_EQ(AlarmStatusText(offline), "读数异常    罐号:罐A1     仪表ID：01 02 03 04 05 06 07 08");
}

TEST(AlarmBook, AcknowledgesEachAlarmOnce) {
  AlarmBook book;
  for (int i = 1; i <= 3; ++i) {
    const GprsBaseInfo device = Device({i, "T", 100});
    ASSERT_TRUE(book.Scan({&device, 1}, {}, kStart).raised);
  }
  EXPECT_EQ(book.Unacknowledged(), 3);
  const std::vector<int64_t> ids{2, 99, 2, 3};
  const auto first = book.Acknowledge(ids, kStart + 60, "值班员");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].id, 2);
  EXPECT_EQ(first[0].acknowledgedAt, kStart + 60);
  EXPECT_EQ(first[0].acknowledgedBy, "值班员");
  EXPECT_EQ(book.Unacknowledged(), 1);
  EXPECT_TRUE(book.Acknowledge(ids, kStart + 90, "other").empty());
  EXPECT_EQ(book.Find(3)->acknowledgedBy, "值班员");
}

TEST(AlarmBook, OpenAlarmsOfAnEarlierRunStayOpen) {
  AlarmRecord low;
  low.id = 41;
  low.kind = AlarmKind::kLowMaterial;
  low.tankNo = "A1";
  low.instrumentId = "D0 00 00 00 00 00 00 01";  // MakeDevice(1)
  low.raisedAt = kStart - 3'600;
  AlarmRecord closed = low;
  closed.id = 40;
  closed.clearedAt = kStart - 7'200;
  closed.acknowledgedAt = kStart - 7'000;
  AlarmBook book;
  book.Restore({low, closed});
  EXPECT_EQ(book.Records().front().id, 40);
  EXPECT_EQ(book.Unacknowledged(), 1);

  GprsBaseInfo device = Device({1, "A1", 100});
  EXPECT_FALSE(book.Scan({&device, 1}, {}, kStart).raised) << "still low: the kept alarm is the open one";
  device = Device({1, "A1", 9'000});
  const AlarmTick refilled = book.Scan({&device, 1}, {}, kStart + 2);
  ASSERT_EQ(refilled.cleared.size(), 1u);
  EXPECT_EQ(refilled.cleared[0].id, 41);
  device = Device({1, "A1", 100});
  const AlarmTick again = book.Scan({&device, 1}, {}, kStart + 4);
  ASSERT_TRUE(again.raised);
  EXPECT_EQ(again.raised->id, 42);
}

TEST(AlarmBook, KeepsTheNewestAlarmsBeyondItsLimit) {
  AlarmBook book(3);
  for (int i = 1; i <= 5; ++i) {
    const GprsBaseInfo device = Device({i, "T", 100});
    book.Scan({&device, 1}, {}, kStart + i);
  }
  ASSERT_EQ(book.Records().size(), 3u);
  EXPECT_EQ(book.Records().front().id, 3);
  EXPECT_EQ(book.Unacknowledged(), 3);
  EXPECT_EQ(book.Find(2), nullptr);
  // An open alarm that left the memory still clears when its tank recovers.
  GprsBaseInfo device = Device({1, "T", 100});
  EXPECT_TRUE(book.Scan({&device, 1}, {}, kStart + 8).cleared.empty());
  device = Device({1, "T", 9'000});
  const AlarmTick tick = book.Scan({&device, 1}, {}, kStart + 9);
  ASSERT_EQ(tick.cleared.size(), 1u);
  EXPECT_EQ(tick.cleared[0].id, 1);
  EXPECT_EQ(tick.cleared[0].clearedAt, kStart + 9);
  EXPECT_FALSE(book.IsOpen(device.InstrumentId(), AlarmKind::kLowMaterial));
}

TEST(AlarmConditions, ClearingWeightUsesTheLargerMarginWithoutOverflow) {
  struct Case {
    int32_t alarmWeight;
    uint32_t capacity;
    AlarmSettings margin;
    int64_t expected;
  };
  const Case cases[] = {
      {500, 10'000, {}, 1'000},
      {500, 1'000, {}, 600},
      {500, 0, {}, 600},
      {500, 40'000, {}, 2'500},
      {2'147'483'647, 4'294'967'295u, {100, 0, true, false}, 2'147'483'647LL + 4'294'967'295LL},
      {-10, 0, {0, 0, true, false}, -10},
  };
  for (const Case& c : cases) {
    const GprsBaseInfo device = Device({1, "T", 0, c.alarmWeight, c.capacity});
    EXPECT_EQ(ClearingWeight(device, c.margin), c.expected) << c.alarmWeight << " " << c.capacity;
  }
}

}  // namespace
}  // namespace quarnel
