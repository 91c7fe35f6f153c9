// The alarm lifecycle over scripted sequences of device lists: each step is
// one tick of the periodic job with the device list of that moment; the
// first step is the list at login.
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

// A fixed epoch second for every test; the scripts move two seconds on per step.
constexpr int64_t kStart = 1'772'000'000;

// One tank of a scripted list, turned into a wire record by Device and into the server's marks by
// List; scripts write it as {index, tankNo, remaining} and override alarmWeight and capacity by
// adding them.
struct Tank {
  int index;
  const char* tankNo;
  int32_t remaining;
  int32_t alarmWeight = 500;
  uint32_t capacity = 10'000;  // 5 %: the margin is 500 kg
  bool online = true;
  bool longOffline = false;
  int64_t forecastIn = 0;  // seconds until its forecast reaches the alarm weight; 0: none
};

// Forecast hours become seconds, e.g. 13 h is 46,800 s, which List turns into an absolute alarm
// time.
constexpr Tank Forecast(Tank t, int64_t hours) {
  t.forecastIn = hours * 3600;
  return t;
}

constexpr Tank Offline(Tank t) {
  t.online = false;
  return t;
}
// A long-term offline tank is offline too, as the device's online byte shows it.
constexpr Tank LongOffline(Tank t) {
  t.online = false;
  t.longOffline = true;
  return t;
}

// Starts from MakeDevice, which derives the instrument ID from the index (index 1 is D0 00 00 00
// 00 00 00 01, as the tests below expect). It then writes the tank number, capacity and both
// online bytes at their protocol offsets.
GprsBaseInfo Device(const Tank& t) {
  GprsBaseInfo device;
  device.bytes = MakeDevice(t.index, "", t.remaining, t.alarmWeight);
  pelmark::WriteGbkFieldLossy(device.bytes.data() + pelmark::gprs_base_info::kTankNo, GprsBaseInfo::kTankNoWidth,
                              t.tankNo);
  pelmark::PutU32(device.bytes.data() + pelmark::gprs_base_info::kCapacity, t.capacity);
  device.bytes[pelmark::gprs_base_info::kOnline] = t.online ? 1 : 0;
  device.bytes[pelmark::gprs_base_info::kLongOffline] = t.longOffline ? 1 : 0;
  return device;
}

// "缺料报警 A1": the kind and the tank of an alarm, and the note of one that
// ended without its tank's recovery.
std::string Label(const AlarmRecord& alarm) {
  std::string label = std::string(AlarmKindName(alarm.kind)) + " " + alarm.tankNo;
  // A 预计缺料's note is its forecast time (ForecastNoteIsTheLocalTime).
  return alarm.note.empty() || alarm.kind == AlarmKind::kForecastLow ? label : label + " " + alarm.note;
}

// One tick: the list, what the server marks, and what the book does.
struct Listed {
  // Three parallel vectors, one entry per tank in list order, as Scan takes them.
  std::vector<GprsBaseInfo> devices;
  std::vector<uint8_t> longOffline;
  std::vector<int64_t> forecastAlarmAt;
};

// Builds the wire records and the server's long-offline and forecast marks for one tick at time
// now.
Listed List(const std::vector<Tank>& tanks, int64_t now = kStart) {
  Listed listed;
  for (const Tank& t : tanks) {
    listed.devices.push_back(Device(t));
    listed.longOffline.push_back(t.longOffline ? 1 : 0);
    // 0 marks a tank without a forecast; otherwise the absolute time its forecast reaches the
    // alarm weight.
    listed.forecastAlarmAt.push_back(t.forecastIn > 0 ? now + t.forecastIn : 0);
  }
  return listed;
}

// complete false tells Scan the list may be partial, so tanks missing from it keep their alarms
// (AnIncompleteListEndsNothing).
AlarmTick Tick(AlarmBook& book, const std::vector<Tank>& tanks, int64_t now, const AlarmSettings& margin = {},
               bool complete = true) {
  const Listed listed = List(tanks, now);
  return book.Scan(listed.devices, margin, now, {listed.longOffline, complete, listed.forecastAlarmAt});
}

struct Step {
  std::vector<Tank> tanks;
  std::vector<std::string> raised;   // low material, reading, offline
  std::vector<std::string> cleared;  // in list order, then those that left the list
  bool listComplete = true;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
  AlarmSettings margin{};
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class Scripts : public ::testing::TestWithParam<Script> {};

// One book runs through all steps, so each step sees the alarms left open by the steps before.
TEST_P(Scripts, EachTickRaisesAndClearsAsScripted) {
  AlarmBook book;
  int64_t now = kStart;
  int step = 0;
  for (const Step& s : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(++step));
    // now advances before the scan, so the first step runs at kStart + 2 and each cleared alarm
    // must carry the time of its own tick.
    const AlarmTick tick = Tick(book, s.tanks, now += 2, GetParam().margin, s.listComplete);
    std::vector<std::string> raised;
    for (const AlarmRecord& alarm : tick.raised) raised.push_back(Label(alarm));
    EXPECT_EQ(raised, s.raised);
    std::vector<std::string> cleared;
    for (const AlarmRecord& alarm : tick.cleared) {
      cleared.push_back(Label(alarm));
      // Every alarm cleared in a tick is stamped with that tick's time.
      EXPECT_EQ(alarm.clearedAt, now);
    }
    EXPECT_EQ(cleared, s.cleared);
  }
}

// The scripts pin these rules down. A tank is low at or below its alarm weight (500 raises, 501
// does not). It clears only above alarm weight plus margin, by default the larger of 5 % of
// capacity and 100 kg, so 500 with 10,000 clears at 1,001. Each tick raises at most one new alarm
// of each kind, in the order low, reading, offline, taking tanks in list order. Later tanks wait
// and raise nothing if they recover first, while clears never wait. A tank raises offline only
// after it has been listed online.
const Script kScripts[] = {
    {"LowRaisesOnceClearsAboveTheMarginAndRaisesAgain",
     {{{{1, "A1", 501}}, {}, {}},
      {{{1, "A1", 500}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 300}}, {}, {}},
      {{{1, "A1", 900}}, {}, {}},   // above the alarm weight, inside the margin
      {{{1, "A1", 1000}}, {}, {}},  // at alarm weight + margin: not above it
      {{{1, "A1", 1001}}, {}, {"缺料报警 A1"}},
      {{{1, "A1", 800}}, {}, {}},
      {{{1, "A1", 450}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 20'000}}, {}, {"缺料报警 A1"}}}},
    {"SmallTankClearsAtLeastTheMinimumAbove",
     {{{{1, "A1", 200, 200, 1'000}}, {"缺料报警 A1"}, {}},  // 5 % is 50 kg: 100 kg holds
      {{{1, "A1", 300, 200, 1'000}}, {}, {}},
      {{{1, "A1", 301, 200, 1'000}}, {}, {"缺料报警 A1"}}}},
    {"MarginFromTheSettings",
     {{{{1, "A1", 500}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 501}}, {}, {}},  // 10 % of 10,000: clears above 1,500
      {{{1, "A1", 1'501}}, {}, {"缺料报警 A1"}}},
     {10, 0, true, false}},
    {"FaultyReadingNeitherRaisesNorClearsLow",
     {{{{1, "A1", -1, 0}}, {"读数异常 A1"}, {}},  // the held -1 with alarm weight 0 is not low
      {{{1, "A1", -1, 0}}, {}, {}},
      {{{1, "A1", 5'000, 0}}, {}, {"读数异常 A1"}},
      {{{1, "A1", 400}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", -1}}, {"读数异常 A1"}, {}},  // the low alarm stays open
      {{{1, "A1", -1}}, {}, {}},
      {{{1, "A1", 450}}, {}, {"读数异常 A1"}},  // still low: no second low alarm
      {{{1, "A1", 9'000}}, {}, {"缺料报警 A1"}}}},
    {"OfflineAtLoginRaisesNothingGoingOfflineLaterDoes",
     {{{Offline({1, "A1", 5'000}), {2, "B2", 5'000}}, {}, {}},
      {{Offline({1, "A1", 5'000}), {2, "B2", 5'000}}, {}, {}},
      {{{1, "A1", 5'000}, {2, "B2", 5'000}}, {}, {}},
      {{Offline({1, "A1", 5'000}), {2, "B2", 5'000}}, {"离线报警 A1"}, {}},
      {{Offline({1, "A1", 5'000}), {2, "B2", 5'000}}, {}, {}},
      {{{1, "A1", 5'000}, {2, "B2", 5'000}}, {}, {"离线报警 A1"}},
      {{Offline({1, "A1", 5'000}), {2, "B2", 5'000}}, {"离线报警 A1"}, {}}}},
    {"ATankFirstListedOfflineAfterLoginRaisesNothing",
     {{{{1, "A1", 5'000}}, {}, {}},
      {{{1, "A1", 5'000}, Offline({2, "B2", 5'000})}, {}, {}},
      {{{1, "A1", 5'000}, {2, "B2", 5'000}}, {}, {}},
      {{{1, "A1", 5'000}, Offline({2, "B2", 5'000})}, {"离线报警 B2"}, {}}}},
    {"LongTermOfflineNeverRaisesAndEndsAnOpenOfflineAlarm",
     {{{{1, "A1", 5'000}, {2, "B2", 5'000}}, {}, {}},
      {{LongOffline({1, "A1", 5'000}), Offline({2, "B2", 5'000})}, {"离线报警 B2"}, {}},
      {{LongOffline({1, "A1", 5'000}), LongOffline({2, "B2", 5'000})}, {}, {"离线报警 B2 设备已标记为长期离线"}},
      {{LongOffline({1, "A1", 5'000}), LongOffline({2, "B2", 5'000})}, {}, {}}}},
    {"TwoTanksLowInOneTickRaiseOnePerTickInListOrder",
     {{{{1, "A1", 100}, {2, "B2", 5'000}, {3, "C3", 100}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 100}, {2, "B2", 5'000}, {3, "C3", 100}}, {"缺料报警 C3"}, {}},
      {{{1, "A1", 100}, {2, "B2", 5'000}, {3, "C3", 100}}, {}, {}}}},
    {"OtherKindsNeverDelayALowTank",
     {{{{1, "O1", 5'000}, {2, "O2", 5'000}, {3, "O3", 5'000}, {4, "R4", 5'000}, {5, "L5", 5'000}}, {}, {}},
      {{Offline({1, "O1", 5'000}), Offline({2, "O2", 5'000}), Offline({3, "O3", 5'000}), {4, "R4", -1},
        {5, "L5", 100}},
       {"缺料报警 L5", "读数异常 R4", "离线报警 O1"},
       {}},
      {{Offline({1, "O1", 5'000}), Offline({2, "O2", 5'000}), Offline({3, "O3", 5'000}), {4, "R4", -1},
        {5, "L5", 100}},
       {"离线报警 O2"},
       {}},
      {{Offline({1, "O1", 5'000}), Offline({2, "O2", 5'000}), Offline({3, "O3", 5'000}), {4, "R4", -1},
        {5, "L5", 100}, {6, "L6", 100}},
       {"缺料报警 L6", "离线报警 O3"},
       {}}}},
    {"ClearsDoNotWaitForTheirTurn",
     {{{{1, "A1", 100}, {2, "B2", 100}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 100}, {2, "B2", 100}}, {"缺料报警 B2"}, {}},
      {{{1, "A1", 9'000}, {2, "B2", 9'000}, {3, "C3", 100}}, {"缺料报警 C3"}, {"缺料报警 A1", "缺料报警 B2"}}}},
    {"ATankThatRecoversBeforeItsTurnRaisesNothing",
     {{{{1, "A1", 100}, {2, "B2", 100}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 100}, {2, "B2", 700}}, {}, {}}}},
    {"AnOfflineTankBackBeforeItsTurnRaisesNothing",
     {{{{1, "A1", 5'000}, {2, "B2", 5'000}}, {}, {}},
      {{Offline({1, "A1", 5'000}), Offline({2, "B2", 5'000})}, {"离线报警 A1"}, {}},
      {{Offline({1, "A1", 5'000}), {2, "B2", 5'000}}, {}, {}}}},
    {"KindsOfOneTankRaiseInTheSameTick",
     {{{{1, "A1", 100}}, {"缺料报警 A1"}, {}},
      {{Offline({1, "A1", -1})}, {"读数异常 A1", "离线报警 A1"}, {}},
      {{Offline({1, "A1", -1})}, {}, {}}}},
    {"ATankLeavingTheListEndsItsAlarmsWithANote",
     {{{{1, "A1", 100}, {2, "B2", 100}}, {"缺料报警 A1"}, {}},
      {{{1, "A1", 100}, Offline({2, "B2", 100})}, {"缺料报警 B2", "离线报警 B2"}, {}},
      {{{1, "A1", 100}}, {}, {"缺料报警 B2 设备已不在列表中", "离线报警 B2 设备已不在列表中"}},
      {{{1, "A1", 100}, {2, "B2", 100}}, {"缺料报警 B2"}, {}}}},
    {"AnIncompleteListEndsNothing",
     {{{{1, "A1", 100}}, {"缺料报警 A1"}, {}},
      {{}, {}, {}, false},
      {{}, {}, {"缺料报警 A1 设备已不在列表中"}}}},
    // Once per tank and fill; the low alarm comes on its own; one a tick.
    {"ForecastLowRaisesOncePerFill",
     {{{Forecast({1, "A1", 3000}, 13), Forecast({2, "B1", 3000}, 14)}, {}, {}},
      {{Forecast({1, "A1", 2900}, 11), Forecast({2, "B1", 2900}, 12)}, {"预计缺料 A1"}, {}},
      {{Forecast({1, "A1", 2000}, 5), Forecast({2, "B1", 2800}, 11)}, {"预计缺料 B1"}, {}},
      {{{1, "A1", 400}, Forecast({2, "B1", 2700}, 10)}, {"缺料报警 A1"}, {}},
      {{Forecast({1, "A1", 9000}, 40), Forecast({2, "B1", 2700}, 10)}, {}, {"缺料报警 A1", "预计缺料 A1"}},
      {{Forecast({1, "A1", 2000}, 6), {2, "B1", -1}}, {"读数异常 B1", "预计缺料 A1"}, {}}}},
    {"ForecastLowOffWithZeroHours",
     {{{Forecast({1, "A1", 3000}, 1)}, {}, {}}, {{Forecast({1, "A1", 2000}, 1)}, {}, {}}},
     AlarmSettings{5, 100, true, false, 0}},
    {"NegativeReadingsCompareSigned",
     {{{{1, "A1", -5, -5}}, {"缺料报警 A1"}, {}},
      {{{2, "B2", 0, -1}}, {}, {"缺料报警 A1 设备已不在列表中"}}}},
};

// Each instance is named after its Script::name, and PrintTo shows the same name in failure
// messages.
INSTANTIATE_TEST_SUITE_P(Lifecycle, Scripts, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// TZ is set before the scan so the note's local time is fixed: kStart plus the two forecast hours
// is 16:13 in Beijing.
TEST(AlarmBook, ForecastNoteIsTheLocalTime) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  AlarmBook book;
  const Listed listed = List({Forecast({1, "A1", 3000}, 2)}, kStart);
  const AlarmTick tick = book.Scan(listed.devices, {}, kStart, {listed.longOffline, true, listed.forecastAlarmAt});
  ASSERT_EQ(tick.raised.size(), 1u);
  // kStart is 2026-02-25 14:13:20 in Beijing.
  EXPECT_EQ(tick.raised[0].note, "预计报警时间：02-25 16:13");
  // AlarmStatusText lays out kind, tank number and instrument ID with fixed spacing and appends
  // the forecast note.
  EXPECT_EQ(AlarmStatusText(tick.raised[0]), "预计缺料    罐号:A1     仪表ID：D0 00 00 00 00 00 00 01     预计报警时间：02-25 16:13");
}

TEST(AlarmBook, RaisedAlarmHoldsTheTankAsItWas) {
  AlarmBook book;
  GprsBaseInfo device = Device({0, "罐A1", 480});
  // Overwriting the first eight bytes shows that the instrument ID is read from them and printed
  // as spaced hex.
  for (int i = 0; i < 8; ++i) device.bytes[i] = static_cast<uint8_t>(i + 1);
  // Begin's last argument is the next alarm id, so the first raised alarm is 7.
  book.Begin("值班员", "10.1.2.3:18000", {}, 7);
  const AlarmTick tick = book.Scan({&device, 1}, {}, kStart);
  ASSERT_EQ(tick.raised.size(), 1u);
  const AlarmRecord& alarm = tick.raised[0];
  EXPECT_EQ(alarm.id, 7);
  EXPECT_EQ(alarm.account, "值班员");
  EXPECT_EQ(alarm.server, "10.1.2.3:18000");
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
    // Each device is a new tank at 100 kg, so each scan raises exactly one low alarm.
    ASSERT_EQ(book.Scan({&device, 1}, {}, kStart).raised.size(), 1u);
  }
  EXPECT_EQ(book.Unacknowledged(), 3);
  // The unknown id 99 and the repeated 2 are skipped, so only two records come back.
  const std::vector<int64_t> ids{2, 99, 2, 3};
  const auto first = book.Acknowledge(ids, kStart + 60, "值班员");
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].id, 2);
  EXPECT_EQ(first[0].acknowledgedAt, kStart + 60);
  EXPECT_EQ(first[0].acknowledgedBy, "值班员");
  EXPECT_EQ(book.Unacknowledged(), 1);
  // Alarms that are already acknowledged come back empty and keep their first acknowledger.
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
  // The closed record comes first in Records although it was passed second; only the open,
  // unacknowledged one counts.
  book.Begin("", "", {low, closed});
  EXPECT_EQ(book.Records().front().id, 40);
  EXPECT_EQ(book.Unacknowledged(), 1);

  GprsBaseInfo device = Device({1, "A1", 100});
  EXPECT_TRUE(book.Scan({&device, 1}, {}, kStart).raised.empty()) << "still low: the kept alarm is the open one";
  device = Device({1, "A1", 9'000});
  // Above the clearing weight, the kept open alarm 41 clears rather than a new one.
  const AlarmTick refilled = book.Scan({&device, 1}, {}, kStart + 2);
  ASSERT_EQ(refilled.cleared.size(), 1u);
  EXPECT_EQ(refilled.cleared[0].id, 41);
  device = Device({1, "A1", 100});
  // Back at 100 kg after the refill, the tank raises a fresh low alarm.
  const AlarmTick again = book.Scan({&device, 1}, {}, kStart + 4);
  ASSERT_EQ(again.raised.size(), 1u);
  // New ids go on after the highest kept id, 41, although Begin got no next id.
  EXPECT_EQ(again.raised[0].id, 42);
}

TEST(AlarmBook, KeepsTheNewestAlarmsBeyondItsLimit) {
  // A limit of three records. Each Scan lists one more low tank, so each tick raises exactly one
  // alarm, ids 1 to 5.
  AlarmBook book(3);
  std::vector<GprsBaseInfo> devices;
  for (int i = 1; i <= 5; ++i) {
    devices.push_back(Device({i, "T", 100}));
    book.Scan(devices, {}, kStart + i);
  }
  ASSERT_EQ(book.Records().size(), 3u);
  EXPECT_EQ(book.Records().front().id, 3);
  EXPECT_EQ(book.Unacknowledged(), 3);
  // Alarm 2 left memory with the limit, so Find returns null.
  EXPECT_EQ(book.Find(2), nullptr);
  // An open alarm that left the memory still clears when its tank recovers.
  EXPECT_TRUE(book.Scan(devices, {}, kStart + 8).cleared.empty());
  devices[0] = Device({1, "T", 9'000});
  const AlarmTick tick = book.Scan(devices, {}, kStart + 9);
  ASSERT_EQ(tick.cleared.size(), 1u);
  EXPECT_EQ(tick.cleared[0].id, 1);
  EXPECT_EQ(tick.cleared[0].clearedAt, kStart + 9);
  // IsOpen goes by instrument ID and kind, not by a kept record.
  EXPECT_FALSE(book.IsOpen(devices[0].InstrumentId(), AlarmKind::kLowMaterial));
}

// At login one line counts the offline tanks, long-term offline ones too;
// later lists count nothing.
TEST(AlarmBook, TheListAtLoginCountsItsOfflineTanks) {
  struct Case {
    const char* name;
    std::vector<Tank> tanks;
    int offline;
  };
  // Three of the four count: A1, C3 and D4; the long-term offline C3 counts as offline too.
  const Case cases[] = {
      {"none listed", {}, 0},
      {"all online", {{1, "A1", 5'000}, {2, "B2", 5'000}}, 0},
      {"offline and long-term offline",
       {Offline({1, "A1", 5'000}), {2, "B2", 5'000}, LongOffline({3, "C3", 5'000}), Offline({4, "D4", 100})},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlarmBook book;
    // Begin starts a session, so the first Scan after it is the login tick.
    book.Begin("demo", "127.0.0.1:18000", {});
    const AlarmTick login = Tick(book, c.tanks, kStart);
    EXPECT_EQ(login.offlineAtLogin, c.offline);
    // At login the offline tanks are only counted, never raised as alarms.
    for (const AlarmRecord& alarm : login.raised) EXPECT_NE(alarm.kind, AlarmKind::kOffline);
    // offlineAtLogin is 0 on every tick after the first one of a session.
    EXPECT_FALSE(Tick(book, c.tanks, kStart + 2).offlineAtLogin);
    book.Begin("demo", "127.0.0.1:18000", {});
    EXPECT_EQ(Tick(book, c.tanks, kStart + 4).offlineAtLogin, c.offline) << "a new session has a login of its own";
  }
}

// The book of another account holds none of the first account's alarms:
// it neither shows nor acknowledges them, and its ids go on after theirs.
TEST(AlarmBook, AnotherAccountSeesNoneOfTheFirstAccountsAlarms) {
  // Both accounts use the same server and the same tank index, so only the account tells their
  // books apart.
  AlarmBook book;
  book.Begin("first", "127.0.0.1:18000", {});
  Tick(book, {{1, "A1", 5'000}}, kStart);
  const AlarmTick tick = Tick(book, {{1, "A1", 100}}, kStart + 2);
  ASSERT_EQ(tick.raised.size(), 1u);
  const AlarmRecord first = tick.raised[0];
  EXPECT_EQ(first.account, "first");

  // Begin for another account empties the book; the given next id keeps the new ids above the
  // first account's.
  book.Begin("second", "127.0.0.1:18000", {}, first.id + 1);
  EXPECT_TRUE(book.Records().empty());
  EXPECT_EQ(book.Unacknowledged(), 0);
  EXPECT_EQ(book.Find(first.id), nullptr);
  EXPECT_TRUE(book.Acknowledge(std::vector<int64_t>{first.id}, kStart + 4, "second").empty());
  const AlarmTick own = Tick(book, {{1, "A1", 100}}, kStart + 6);
  ASSERT_EQ(own.raised.size(), 1u) << "the same tank is low for this account too";
  EXPECT_EQ(own.raised[0].account, "second");
  EXPECT_GT(own.raised[0].id, first.id);

  // Handing the first account's record back reopens it, so its still-low tank raises nothing.
  book.Begin("first", "127.0.0.1:18000", {first});
  ASSERT_EQ(book.Records().size(), 1u);
  EXPECT_EQ(book.Records()[0], first);
  EXPECT_TRUE(Tick(book, {{1, "A1", 100}}, kStart + 8).raised.empty()) << "its open alarm is open again";
}

TEST(AlarmConditions, ClearingWeightUsesTheLargerMarginWithoutOverflow) {
  struct Case {
    int32_t alarmWeight;
    uint32_t capacity;
    AlarmSettings margin;
    int64_t expected;
  };
  // Defaults add 5 % of capacity or 100 kg, whichever is larger, to the alarm weight: 10,000 gives
  // 500, 1,000 and 0 give 100, and 40,000 gives 2,000. At 100 % the sum is 6,442,450,942, past
  // both int32 and uint32, so it is computed in int64.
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
