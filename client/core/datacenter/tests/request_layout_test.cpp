// Byte layouts of the requests the program sends and of the text forms it
// reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datacenter/device_settings_request.h"
#include "core/datacenter/dispensing_summary.h"
#include "core/datacenter/instrument_id_parse.h"
#include "protocol/byte_order.h"
#include "core/datacenter/server_address.h"
#include "core/datacenter/text_requests.h"
#include "core/datacenter/user_info_record.h"
#include "core/datacenter/weight_history.h"

namespace quarnel {
namespace {

std::vector<uint8_t> Bytes(const uint8_t* p, size_t n) { return {p, p + n}; }
std::vector<uint8_t> Text(const std::string& s, size_t width) {
  std::vector<uint8_t> v(s.begin(), s.end());
  v.resize(width, 0);
  return v;
}

TEST(ServerAddress, FollowsTheDottedRule) {
  struct Case {
    const char* text;
    std::array<uint8_t, 4> bytes;
  } cases[] = {
      {"192.168.1.20", {192, 168, 1, 20}},
      {"1.2.3", {1, 2, 0, 3}},
      {"", {0, 0, 0, 0}},
      {" 10. +20.x.7", {10, 20, 0, 7}},
      {"300.1.1.1", {44, 1, 1, 1}},  // low 8 bits
      {"-1.0.0.1", {255, 0, 0, 1}},
      {"99999999999999999999.1.1.1", {255, 1, 1, 1}}, // 10^20 - 1 ends in 0xFF
      {"127.0.0.1junk", {127, 0, 0, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseServerAddress(c.text), c.bytes) << c.text;
}

TEST(InstrumentIdText, ReadsTwoCharactersPerByte) {
  struct Case {
    const char* text;
    InstrumentId id;
  } cases[] = {
      {"01 02 03 04 05 06 07 08", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"ab CD eF 10 FF 00 7f 80", {0xAB, 0xCD, 0xEF, 0x10, 0xFF, 0x00, 0x7F, 0x80}},
      {"01 02 03", {1, 2, 3, 0, 0, 0, 0, 0}},  // too short
      {"0G Z1 3", {0, 0, 3, 0, 0, 0, 0, 0}},    // leading digits only
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInstrumentId(c.text), c.id) << c.text;
}

TEST(DeviceSettingsRequest, PutsAddressBeforeCompany) {
  DeviceSettingsDraft d;
  d.instrumentIdText = "11 22 33 44 55 66 77 88";
  d.address = "addr";
  d.companyName = "comp";
  d.contactPhone = "010-1234";
  d.description = "desc";
  d.tankNo = "A1";
  d.mortarType = "M10";
  d.siteName = "site";
  d.alarmWeightKg = -5;
  const auto r = DeviceSettingsRequest(d);
  EXPECT_EQ(Bytes(r.data(), 8), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}));
  EXPECT_EQ(Bytes(r.data() + 8, 32), Text("addr", 32));
  EXPECT_EQ(Bytes(r.data() + 40, 32), Text("comp", 32));
  EXPECT_EQ(Bytes(r.data() + 72, 16), Text("010-1234", 16));
  EXPECT_EQ(Bytes(r.data() + 88, 32), Text("desc", 32));
  EXPECT_EQ(Bytes(r.data() + 120, 8), Text("A1", 8));
  EXPECT_EQ(Bytes(r.data() + 128, 8), Text("M10", 8));
  EXPECT_EQ(Bytes(r.data() + 136, 32), Text("site", 32));
  EXPECT_EQ(pelmark::GetI32(r.data() + 168), -5);
}

TEST(DeviceSettingsRequest, ChineseTextGoesOutInCodePage936AndIsCutWhole) {
  DeviceSettingsDraft d;
  d.tankNo = "罐号一二";  // 4 double-byte characters = 8 bytes, fills the field
  d.mortarType = "砂浆类型X";  // 9 bytes: the X does not fit
  const auto r = DeviceSettingsRequest(d);
  EXPECT_EQ(Bytes(r.data() + 120, 2), (std::vector<uint8_t>{0xB9, 0xDE}));  // 罐
  EXPECT_NE(r[127], 0);  // a text that fills the field has no terminator
  EXPECT_NE(r[135], 'X');
  EXPECT_EQ(r[136], 0);  // nothing spills into the next field
}

TEST(DispensingRequest, CarriesRangeAndTankNumbers) {
  const auto r = DispensingRequest({2026, 12, 1, 31}, {"A1", "B22"});
  ASSERT_EQ(r.size(), 12u + 16u);
  EXPECT_EQ(pelmark::GetU16(r.data()), 2026);
  EXPECT_EQ(r[2], 12);
  EXPECT_EQ(r[3], 1);
  EXPECT_EQ(pelmark::GetU32(r.data() + 4), 0u);
  EXPECT_EQ(pelmark::GetI32(r.data() + 8), 31);
  EXPECT_EQ(Bytes(r.data() + 12, 8), Text("A1", 8));
  EXPECT_EQ(Bytes(r.data() + 20, 8), Text("B22", 8));
}

TEST(WeightHistoryRequest, SendsUnknownPartsAsZeroDateAndFFTime) {
  pelmark::WireTimestamp from{2026, 12, 14, 8, 30, 0};
  const auto r = WeightHistoryRequest("A1", from, pelmark::WireTimestamp::Unknown());
  EXPECT_EQ(Bytes(r.data(), 8), Text("A1", 8));
  EXPECT_EQ(Bytes(r.data() + 8, 8), (std::vector<uint8_t>{0xEA, 0x07, 12, 14, 8, 30, 0, 0}));
  EXPECT_EQ(Bytes(r.data() + 16, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}));
}

TEST(TextRequests, AreOneSixteenByteField) {
  EXPECT_EQ(Bytes(DeleteUserRequest("sub1").data(), 16), Text("sub1", 16));
  EXPECT_EQ(Bytes(SetPasswordRequest("0123456789abcdefXYZ").data(), 16), Text("0123456789abcdef", 16));
}

TEST(UserInfoRecord, ComposesTheDialogFieldsAndADosDate) {
  UserInfoDraft d;
  d.userName = "sub1";
  d.password = "pw1234";
  d.companyName = "0123456789abcdef0123456789abcdefTAIL";  // the whole 32-byte field
  d.contactPerson = "张三";
  d.contactPhone = "139";
  d.changed = {2026, 12, 15};
  for (int i = 0; i < 82; ++i) d.devices.push_back({uint8_t(i), 0, 0, 0, 0, 0, 0, 1});
  const auto r = UserInfoRecord::Compose(d);
  EXPECT_EQ(Bytes(r.bytes.data() + 32, 32), Text("0123456789abcdef0123456789abcdef", 32));
  EXPECT_EQ(pelmark::GetU16(r.bytes.data() + 180), ((2026 - 1980) << 9) | (12 << 5) | 15);
  EXPECT_EQ(r.DeviceCount(), 80);
  EXPECT_EQ(r.Devices().back()[0], 79);
  EXPECT_EQ(r.UserName(), "sub1");
  EXPECT_EQ(r.Password(), "pw1234");
  EXPECT_EQ(r.ContactPerson(), "张三");
  EXPECT_EQ(r.Changed(), (DosDate{2026, 12, 15}));
}

TEST(UserInfoRecord, ReadsNoMoreThanEightyDevicesWhateverTheCount) {
  UserInfoRecord r;
  pelmark::PutU16(r.bytes.data() + 190, 0xFFFF);
  EXPECT_EQ(r.DeviceCount(), 0xFFFF);
  EXPECT_EQ(r.Devices().size(), 80u);
}

}  // namespace
}  // namespace quarnel
