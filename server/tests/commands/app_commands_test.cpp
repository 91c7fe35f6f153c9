// The eight application commands: answers, refusals and the stored effects.
#include <gtest/gtest.h>

#include <cstring>

#include "base/calendar.h"
#include "base/dos_date.h"
#include "codec/commands.h"
#include "commands/app_history_commands.h"
#include "commands/result_codes.h"
#include "demo_world.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "wire/wire_records.h"
#include "wire/wire_time.h"

namespace sandrel {
namespace {

using pelmark::GetU16;
using pelmark::GetU32;
using pelmark::PutU16;
using pelmark::PutU32;

class AppCommands : public testing::DemoWorld {
 protected:
  std::vector<Device> DemoDevices() { return fleet.devices.OwnedBy(Get("demo").id); }

  static std::vector<uint8_t> Text(const std::string& utf8, size_t width) {
    std::vector<uint8_t> f(width);
    pelmark::WriteGbkField(f.data(), width, utf8);
    return f;
  }
  static void Put(std::vector<uint8_t>& v, size_t at, const std::vector<uint8_t>& bytes) {
    std::memcpy(v.data() + at, bytes.data(), bytes.size());
  }

  std::vector<uint8_t> UserRecord(const std::string& name, const std::string& password,
                                  const std::vector<InstrumentId>& devices, uint16_t date = 0) {
    std::vector<uint8_t> r(pelmark::kUserInfoRecordSize, 0);
    Put(r, 0, Text(name, 16));
    Put(r, 16, Text(password, 16));
    Put(r, 32, Text("测试公司", 16));
    Put(r, 64, Text("刘工", 16));
    Put(r, 80, Text("13900001111", 16));
    PutU16(r.data() + 180, date);
    PutU16(r.data() + 190, static_cast<uint16_t>(devices.size()));
    for (size_t i = 0; i < devices.size(); ++i) std::memcpy(r.data() + 192 + 8 * i, devices[i].data(), 8);
    return r;
  }

  std::vector<uint8_t> DeviceSettings(const InstrumentId& id, const std::string& tank, int32_t alarm) {
    std::vector<uint8_t> s(pelmark::kDeviceSettingsSize, 0);
    std::memcpy(s.data(), id.data(), 8);
    Put(s, 8, Text("朝阳区新地址1号", 32));
    Put(s, 40, Text("新公司", 32));
    Put(s, 72, Text("010-1234", 16));
    Put(s, 88, Text("新描述", 32));
    Put(s, 120, Text(tank, 8));
    Put(s, 128, Text("M20", 8));
    Put(s, 136, Text("新工地", 32));
    PutU32(s.data() + 168, static_cast<uint32_t>(alarm));
    return s;
  }

  std::vector<uint8_t> Dispensing(CalendarDate first, int32_t days, const std::vector<std::string>& tanks) {
    std::vector<uint8_t> r(12 + 8 * tanks.size(), 0);
    PutU16(r.data(), static_cast<uint16_t>(first.year));
    r[2] = static_cast<uint8_t>(first.month);
    r[3] = static_cast<uint8_t>(first.day);
    PutU32(r.data() + 8, static_cast<uint32_t>(days));
    for (size_t i = 0; i < tanks.size(); ++i) Put(r, 12 + 8 * i, Text(tanks[i], 8));
    return r;
  }

  std::vector<uint8_t> History(const std::string& tank, int64_t from, int64_t to) {
    std::vector<uint8_t> r(24, 0);
    Put(r, 0, Text(tank, 8));
    WriteWireTime(r.data() + 8, from);
    WriteWireTime(r.data() + 16, to);
    return r;
  }
};

class Refusals;

struct RefusalCase {
  const char* what;
  const char* user;
  const char* password;
  uint16_t cmd;
  std::function<std::vector<uint8_t>(Refusals&)> data;
  uint16_t expected;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class Refusals : public AppCommands, public ::testing::WithParamInterface<RefusalCase> {
 public:
  using AppCommands::DemoDevices;
  using AppCommands::DeviceSettings;
  using AppCommands::Dispensing;
  using AppCommands::History;
  using AppCommands::Text;
  using AppCommands::UserRecord;
  using DemoWorld::Get;
  using DemoWorld::fleet;
};

TEST_P(Refusals, AnswerWithTheirCode) {
  const auto& c = GetParam();
  const auto before = fleet.devices.All();
  const auto r = Call(c.user, c.password, c.cmd, c.data(*this));
  ASSERT_TRUE(r) << c.what;
  EXPECT_EQ(r->result, c.expected) << c.what;
  EXPECT_EQ(r->payload.size(), 32u) << c.what;
  const auto after = fleet.devices.All();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].revision, before[i].revision) << c.what;
}

const CalendarDate kJune1{2026, 6, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(
        RefusalCase{"device query of 9 bytes", "demo", "demo1234", 0x2003, [](auto&) { return std::vector<uint8_t>(9); }, result::kBadLength},
        RefusalCase{"device query of 33 IDs", "demo", "demo1234", 0x2003, [](auto&) { return std::vector<uint8_t>(33 * 8); }, result::kBadLength},
        RefusalCase{"user query of 17 bytes", "demo", "demo1234", 0x2005, [](auto&) { return std::vector<uint8_t>(17); }, result::kBadLength},
        RefusalCase{"delete by an ordinary user", "huairou", "hr123456", 0x2006, [](auto& t) { return t.Text("chaoyang", 16); }, result::kNotBigUser},
        RefusalCase{"delete the big user itself", "demo", "demo1234", 0x2006, [](auto& t) { return t.Text("demo", 16); }, result::kNotYourSubUser},
        RefusalCase{"delete another account's user", "demo", "demo1234", 0x2006, [](auto& t) { return t.Text("huairou", 16); }, result::kNotYourSubUser},
        RefusalCase{"set user by a sub-user", "chaoyang", "cy123456", 0x2007, [](auto& t) { return t.UserRecord("newuser1", "pw123456", {}); }, result::kNotBigUser},
        RefusalCase{"set user with 831 bytes", "demo", "demo1234", 0x2007, [](auto&) { return std::vector<uint8_t>(831); }, result::kBadLength},
        RefusalCase{"set a user of another account", "demo", "demo1234", 0x2007, [](auto& t) { return t.UserRecord("huairou", "pw123456", {}); }, result::kNotYourSubUser},
        RefusalCase{"new user without password", "demo", "demo1234", 0x2007, [](auto& t) { return t.UserRecord("newuser1", "", {}); }, result::kBadValue},
        RefusalCase{"user name of 3 characters", "demo", "demo1234", 0x2007, [](auto& t) { return t.UserRecord("abc", "pw123456", {}); }, result::kBadText},
        RefusalCase{"assign another account's device", "demo", "demo1234", 0x2007,
                    [](auto& t) { return t.UserRecord("newuser1", "pw123456", {t.fleet.devices.OwnedBy(t.Get("huairou").id)[0].instrumentId}); }, result::kUnknownDevice},
        RefusalCase{"assign 81 devices", "demo", "demo1234", 0x2007,
                    [](auto& t) { auto r = t.UserRecord("newuser1", "pw123456", {}); PutU16(r.data() + 190, 81); return r; }, result::kTooManyDevices},
        RefusalCase{"password of 3 characters", "demo", "demo1234", 0x2008, [](auto& t) { return t.Text("abc", 16); }, result::kBadValue},
        RefusalCase{"password of 16 bytes without end", "demo", "demo1234", 0x2008, [](auto&) { return std::vector<uint8_t>(16, 'x'); }, result::kBadValue},
        RefusalCase{"password field of 17 bytes", "demo", "demo1234", 0x2008, [](auto&) { return std::vector<uint8_t>(17, 'x'); }, result::kBadLength},
        RefusalCase{"device settings of 171 bytes", "demo", "demo1234", 0x200A, [](auto&) { return std::vector<uint8_t>(171); }, result::kBadLength},
        RefusalCase{"settings of another account's device", "demo", "demo1234", 0x200A,
                    [](auto& t) { return t.DeviceSettings(t.fleet.devices.OwnedBy(t.Get("huairou").id)[0].instrumentId, "X-1", 100); }, result::kUnknownDevice},
        RefusalCase{"negative alarm weight", "demo", "demo1234", 0x200A,
                    [](auto& t) { return t.DeviceSettings(t.DemoDevices()[0].instrumentId, "X-1", -5); }, result::kBadValue},
        RefusalCase{"tank number of another tank", "demo", "demo1234", 0x200A,
                    [](auto& t) { return t.DeviceSettings(t.DemoDevices()[0].instrumentId, "BJ-002", 100); }, result::kDuplicateTank},
        RefusalCase{"invalid GBK text", "demo", "demo1234", 0x200A,
                    [](auto& t) { auto s = t.DeviceSettings(t.DemoDevices()[0].instrumentId, "X-1", 100); s[8] = 0x81; s[9] = 0x7F; return s; }, result::kBadText},
        RefusalCase{"46 days", "demo", "demo1234", 0x215B, [](auto& t) { return t.Dispensing(kJune1, 46, {"BJ-001"}); }, result::kTooManyDays},
        RefusalCase{"dispensing of an unknown tank", "demo", "demo1234", 0x215B, [](auto& t) { return t.Dispensing(kJune1, 3, {"BJ-001", "ZZ-999"}); }, result::kUnknownTank},
        RefusalCase{"dispensing of another account's tank", "demo", "demo1234", 0x215B, [](auto& t) { return t.Dispensing(kJune1, 3, {"BJ-037"}); }, result::kUnknownTank},
        RefusalCase{"dispensing of 13 bytes", "demo", "demo1234", 0x215B, [](auto&) { return std::vector<uint8_t>(13); }, result::kBadLength},
        RefusalCase{"dispensing from 31 February", "demo", "demo1234", 0x215B, [](auto& t) { return t.Dispensing({2026, 2, 31}, 3, {"BJ-001"}); }, result::kBadTimeRange},
        RefusalCase{"history of an unknown tank", "demo", "demo1234", 0x215D, [](auto& t) { return t.History("ZZ-999", 0, 100); }, result::kUnknownTank},
        RefusalCase{"history of another account's tank", "chaoyang", "cy123456", 0x215D,
                    [](auto& t) { return t.History("BJ-030", testing::FixedNow() - 3600, testing::FixedNow()); }, result::kUnknownTank},
        RefusalCase{"history ending before it starts", "demo", "demo1234", 0x215D,
                    [](auto& t) { return t.History("BJ-001", testing::FixedNow(), testing::FixedNow() - 3600); }, result::kBadTimeRange},
        RefusalCase{"history of 23 bytes", "demo", "demo1234", 0x215D, [](auto&) { return std::vector<uint8_t>(23); }, result::kBadLength}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (auto& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(AppCommands, DeviceInfoAnswersTheCallersDevicesInRequestOrder) {
  const auto mine = DemoDevices();
  const auto foreign = fleet.devices.OwnedBy(Get("huairou").id)[0];
  std::vector<uint8_t> ids;
  for (const auto* d : {&mine[3], &foreign, &mine[0]}) ids.insert(ids.end(), d->instrumentId.begin(), d->instrumentId.end());
  const auto r = Demo(0x2003, ids);
  ASSERT_TRUE(r);
  const auto data = r->Data();
  ASSERT_EQ(data.size(), 2u * pelmark::kDeviceInfoRecordSize);
  EXPECT_TRUE(std::equal(mine[3].instrumentId.begin(), mine[3].instrumentId.end(), data.begin()));
  EXPECT_TRUE(std::equal(mine[0].instrumentId.begin(), mine[0].instrumentId.end(), data.begin() + 472));
  EXPECT_EQ(pelmark::ReadGbkField(data.data() + 420, 8), mine[3].tankNo);
  EXPECT_EQ(pelmark::ReadGbkField(data.data() + 8, 32), mine[3].company);
  EXPECT_EQ(static_cast<int32_t>(GetU32(data.data() + 416)), mine[3].alarmWeight);
  EXPECT_EQ(Demo(0x2003, {})->Data().size(), 0u);
}

TEST_F(AppCommands, SetDeviceInfoIsStoredAndChangesTheStamp) {
  const auto before = DemoDevices()[4];
  const auto r = Demo(0x200A, DeviceSettings(before.instrumentId, "Z-77", 4321));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, 0);
  const auto after = *fleet.devices.FindById(before.id);
  EXPECT_EQ(after.tankNo, "Z-77");
  EXPECT_EQ(after.address, "朝阳区新地址1号");
  EXPECT_EQ(after.company, "新公司");
  EXPECT_EQ(after.site, "新工地");
  EXPECT_EQ(after.alarmWeight, 4321);
  EXPECT_EQ(after.weight, before.weight);  // settings never touch the reading
  EXPECT_NE(DeviceStamp(after).second, DeviceStamp(before).second);
  EXPECT_EQ(after.infoTime, now);
}

TEST_F(AppCommands, SetUserInfoAddsThenChangesASubUser) {
  const auto devices = DemoDevices();
  const uint16_t date = *EncodeDosDate({2026, 5, 20});
  ASSERT_EQ(Demo(0x2007, UserRecord("新用户01", "pw123456", {devices[1].instrumentId, devices[7].instrumentId}, date))->result, 0);
  const std::string gbkName = *pelmark::Utf8ToGbk("新用户01");  // credentials travel in GBK
  EXPECT_EQ(Call(gbkName, "pw123456", pelmark::CMD_LOGIN, testing::RawLinkClient::LoginData())->result, 0);

  const auto info = Demo(0x2005, Text("新用户01", 16));
  ASSERT_TRUE(info);
  ASSERT_EQ(info->Data().size(), static_cast<size_t>(pelmark::kUserInfoRecordSize));
  const auto rec = info->Data();
  EXPECT_EQ(GetU16(rec.data() + 180), date);
  EXPECT_EQ(GetU16(rec.data() + 190), 2);
  EXPECT_TRUE(std::equal(devices[7].instrumentId.begin(), devices[7].instrumentId.end(), rec.begin() + 200));
  EXPECT_EQ(rec[16], 0);  // the password never leaves the server

  // A change with an empty password keeps it; an impossible date becomes today.
  ASSERT_EQ(Demo(0x2007, UserRecord("新用户01", "", {devices[2].instrumentId}, 0xFFFF))->result, 0);
  ASSERT_TRUE(Call(gbkName, "pw123456", 0x2003, {}));
  const auto changed = Demo(0x2005, Text("新用户01", 16))->Data();
  EXPECT_EQ(GetU16(changed.data() + 180), *EncodeDosDate(LocalDateOf(now)));
  EXPECT_EQ(GetU16(changed.data() + 190), 1);
  const auto table = Call(gbkName, "pw123456", pelmark::CMD_GPRS_BASE_INFO, {});
  ASSERT_TRUE(table);
  EXPECT_EQ((table->Data().size() - 4) / 208, 1u);
}

TEST_F(AppCommands, UserLimitStopsNewSubUsers) {
  fleet.db.Prepare("UPDATE accounts SET user_limit = 3 WHERE name = 'demo'").Run();
  EXPECT_EQ(Demo(0x2007, UserRecord("fourth01", "pw123456", {}))->result, result::kUserLimitReached);
  EXPECT_EQ(Demo(0x2007, UserRecord("chaoyang", "pw123456", {}))->result, 0);  // changing one still works
}

TEST_F(AppCommands, UserInfoAnswersOnlyVisibleNames) {
  std::vector<uint8_t> names;
  for (const char* n : {"haidian", "huairou", "demo", "nobody"}) {
    const auto f = Text(n, 16);
    names.insert(names.end(), f.begin(), f.end());
  }
  const auto data = Demo(0x2005, names)->Data();
  ASSERT_EQ(data.size(), 2u * pelmark::kUserInfoRecordSize);
  EXPECT_EQ(pelmark::ReadGbkField(data.data(), 16), "haidian");
  EXPECT_EQ(pelmark::ReadGbkField(data.data() + pelmark::kUserInfoRecordSize, 16), "demo");
  EXPECT_EQ(Call("huairou", "hr123456", 0x2005, names)->Data().size(), static_cast<size_t>(pelmark::kUserInfoRecordSize));
}

TEST_F(AppCommands, DeleteSubUserRemovesItsLogin) {
  ASSERT_EQ(Demo(0x2006, Text("fengtai", 16))->result, 0);
  EXPECT_FALSE(fleet.accounts.FindByName("fengtai"));
  EXPECT_EQ(Call("fengtai", "ft123456", pelmark::CMD_LOGIN, testing::RawLinkClient::LoginData())->result, result::kUnknownUser);
  EXPECT_EQ(Demo(0x2006, Text("fengtai", 16))->result, result::kNotYourSubUser);
}

TEST_F(AppCommands, NewPasswordHoldsForTheNextRequests) {
  const auto r = Demo(pelmark::CMD_SET_PASSWORD, Text("newpass99", 16));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, 0);
  EXPECT_FALSE(Demo(pelmark::CMD_GPRS_BASE_INFO, {}));  // the old password no longer answers
  EXPECT_TRUE(Call("demo", "newpass99", pelmark::CMD_GPRS_BASE_INFO, {}));
  EXPECT_EQ(Demo(pelmark::CMD_LOGIN, testing::RawLinkClient::LoginData())->result, result::kWrongPassword);
}

TEST_F(AppCommands, DispensingIsDayMajorAndMatchesTheStore) {
  const auto devices = DemoDevices();
  const CalendarDate first = DateOfDayNumber(DayNumber(LocalDateOf(now)) - 2);
  const auto r = Demo(0x215B, Dispensing(first, 3, {devices[0].tankNo, devices[1].tankNo}));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->result, 0);
  const auto data = r->Data();
  ASSERT_EQ(data.size(), 8u + 16u + 4u * 3u * 2u);
  EXPECT_EQ(GetU32(data.data()), 2u);
  EXPECT_EQ(GetU32(data.data() + 4), 3u);
  EXPECT_EQ(pelmark::ReadGbkField(data.data() + 16, 8), devices[1].tankNo);
  const auto a0 = fleet.history.Dispensed(devices[0].id, DayNumber(first), 3);
  const auto a1 = fleet.history.Dispensed(devices[1].id, DayNumber(first), 3);
  for (int day = 0; day < 3; ++day) {
    EXPECT_EQ(static_cast<int32_t>(GetU32(data.data() + 24 + 4 * (2 * day))), a0[static_cast<size_t>(day)]);
    EXPECT_EQ(static_cast<int32_t>(GetU32(data.data() + 24 + 4 * (2 * day + 1))), a1[static_cast<size_t>(day)]);
    EXPECT_GT(a0[static_cast<size_t>(day)], 0);
  }
}

TEST_F(AppCommands, DispensingWithoutDaysAnswersNothing) {
  for (int32_t days : {0, -3}) {
    const auto r = Demo(0x215B, Dispensing(kJune1, days, {"BJ-001"}));
    EXPECT_EQ(r->result, 0);
    EXPECT_EQ(r->Data(), std::vector<uint8_t>(8, 0)) << days;
  }
  const auto full = Demo(0x215B, Dispensing(kJune1, kMaxDispensingDays, {"BJ-001"}));
  EXPECT_EQ(GetU32(full->Data().data() + 4), 45u);
}

TEST_F(AppCommands, WeightHistoryGivesTheSamplesOfTheRange) {
  const auto r = Demo(0x215D, History("BJ-001", now - 3600, now));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->result, 0);
  const auto data = r->Data();
  ASSERT_EQ(data.size(), 7u * pelmark::kWeightSampleSize);  // every 10 minutes, both ends included
  const auto device = DemoDevices()[0];
  EXPECT_TRUE(std::equal(device.instrumentId.begin(), device.instrumentId.end(), data.begin()));
  EXPECT_EQ(ReadWireTime(data.data() + 16, RangeEnd::kStart), now - 3600);
  EXPECT_EQ(static_cast<int32_t>(GetU32(data.data() + 6 * 24 + 12)), device.weight);  // the newest sample
}

TEST_F(AppCommands, WeightHistoryIsCappedAt5000Samples) {
  const auto device = DemoDevices()[0];
  for (int i = 0; i < 5100; ++i) fleet.history.AddSample(device.id, {now - 1000 + i % 10, 500, 0});
  const auto r = Demo(0x215D, History("BJ-001", now - 7 * 86400, now));
  EXPECT_EQ(r->Data().size(), static_cast<size_t>(kMaxSamplesPerAnswer) * pelmark::kWeightSampleSize);
}

TEST_F(AppCommands, WeightHistoryOfAWholeDayWhenTheTimeIsUndetermined) {
  auto request = History("BJ-001", now, now);
  request[8 + 4] = request[8 + 5] = request[8 + 6] = 0xFF;
  request[16 + 4] = request[16 + 5] = request[16 + 6] = 0xFF;
  const auto r = Demo(0x215D, request);
  ASSERT_EQ(r->result, 0);
  EXPECT_EQ(r->Data().size(), (12u * 6u + 1u) * pelmark::kWeightSampleSize);  // 00:00 to 12:00 of the fixed day
}

}  // namespace
}  // namespace sandrel
