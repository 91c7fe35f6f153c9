// The eight application commands through the library's mailbox, each
// answered and leaving its change on the server.
#include <cstring>

#include "base/calendar.h"
#include "base/dos_date.h"
#include "link/link_api.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "raw_link_client.h"
#include "wire/wire_time.h"

namespace sandrel::testing {
namespace {

using pelmark::GetU16;
using pelmark::GetU32;
using pelmark::PutU16;
using pelmark::PutU32;

class LinkCommands : public LinkWithServer {
 protected:
  // Returning only once both table flags read 1 matters: DeviceRecord and the table-count checks
  // below read the library's device and user tables, which the tests use only after GprsBaseInfoOk
  // and UserBaseInfoOk report them loaded.
  void SetUp() override {
    LinkWithServer::SetUp();
    StartServer();
    LogIn("demo", "demo1234");
    ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoOk() == 1 && api->UserBaseInfoOk() == 1; }));
  }
  // Copies the 208-byte record the library holds for a 1-based slot. Its first 8 bytes are the
  // device identifier that commands send and that answers echo. Bytes 68 to 75 hold the tank name,
  // as the NEW-03 check below shows.
  std::vector<uint8_t> DeviceRecord(int slot) {
    std::vector<uint8_t> d(208);
    EXPECT_EQ(api->GprsBaseInfoByIndex(slot, d.data()), 1);
    return d;
  }
  // The caller must size v so that at + bytes.size() fits. For example, the last text field of the
  // settings block ends at 136 + 32 = 168, which leaves 4 bytes for the value at 168 in a 172-byte
  // block.
  static void Put(std::vector<uint8_t>& v, size_t at, const std::vector<uint8_t>& bytes) {
    std::memcpy(v.data() + at, bytes.data(), bytes.size());
  }
};

TEST_F(LinkCommands, DeviceInformationOfTheFirst32Devices) {
  std::vector<uint8_t> ids;
  // The request is 32 identifiers of 8 bytes laid back to back, 256 bytes in all.
  for (int slot = 1; slot <= 32; ++slot) {
    const auto d = DeviceRecord(slot);
    ids.insert(ids.end(), d.begin(), d.begin() + 8);
  }
  const auto a = Command(0x2003, ids);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->result, 0u);
  // Each answer record is 472 bytes and begins with the identifier it answers. Record 31 therefore
  // starts at 31 * 472 = 14632 and must match the 32nd identifier, which starts at 31 * 8 = 248.
  ASSERT_EQ(a->data.size(), 32u * 472u);
  EXPECT_EQ(std::memcmp(a->data.data() + 31 * 472, ids.data() + 31 * 8, 8), 0);
}

TEST_F(LinkCommands, SetDeviceInformationReachesTheDeviceTable) {
  const auto d = DeviceRecord(3);
  // The settings block holds the identifier at 0, text fields at 8, 40, 120 and 136 of widths 32,
  // 32, 8 and 32, and a 32-bit value at 168. The gaps stay zero.
  std::vector<uint8_t> settings(172, 0);
  std::memcpy(settings.data(), d.data(), 8);
  Put(settings, 8, Field("海淀区新址8号", 32));
  Put(settings, 40, Field("新公司", 32));
  Put(settings, 120, Field("NEW-03", 8));
  Put(settings, 136, Field("新工地", 32));
  PutU32(settings.data() + 168, 2500);
  const auto a = Command(0x200A, settings);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->result, 0u);
  unsigned char now[208];
  // The command's answer does not by itself show that the library's copy has changed, so the test
  // polls the lookup by identifier until the tank name at offset 68 reads NEW-03.
  ASSERT_TRUE(WaitFor([&] {
    return api->GprsBaseInfoByGprs(d.data(), now) == 1 && std::string(reinterpret_cast<char*>(now + 68)) == "NEW-03";
  }));
  // In the device record, the value written at settings offset 168 reappears at offset 188, and
  // the 32-byte field from settings offset 136 reappears at 76.
  EXPECT_EQ(GetU32(now + 188), 2500u);
  EXPECT_EQ(pelmark::ReadGbkField(now + 76, 32), "新工地");
  // The device information answers the change too.
  const auto info = Command(0x2003, std::vector<uint8_t>(d.begin(), d.begin() + 8));
  ASSERT_TRUE(info);
  // Offset 40 of the 472-byte answer holds the text sent at settings offset 8. The device-record
  // checks above do not cover this field.
  EXPECT_EQ(pelmark::ReadGbkField(info->data.data() + 40, 32), "海淀区新址8号");
}

TEST_F(LinkCommands, UsersAddedChangedAndDeleted) {
  // The 832-byte user record carries a name, a password and a GBK text at 0, 16 and 32. It also
  // has a DOS-encoded date at 180, a 16-bit 1 at 190 and one device identifier at 192.
  std::vector<uint8_t> record(832, 0);
  Put(record, 0, Field("tester01", 16));
  Put(record, 16, Field("pw123456", 16));
  Put(record, 32, Field("测试公司", 16));
  // EncodeDosDate yields an optional, and the dereference relies on 15 December 2026 being a date
  // it can encode.
  PutU16(record.data() + 180, *EncodeDosDate({2026, 12, 15}));
  const auto d = DeviceRecord(5);
  PutU16(record.data() + 190, 1);
  std::memcpy(record.data() + 192, d.data(), 8);
  const auto added = Command(0x2007, record);
  ASSERT_TRUE(added);
  ASSERT_EQ(added->result, 0u);
  // In the session tests the demo account starts with 3 users, so a count of 4 shows that the
  // library's user table has taken in the added record.
  ASSERT_TRUE(WaitFor([&] { return api->UserBaseInfoNum() == 4; }));

  const auto info = Command(0x2005, Field("tester01", 16));
  ASSERT_TRUE(info);
  ASSERT_EQ(info->data.size(), 832u);
  EXPECT_EQ(GetU16(info->data.data() + 180), *EncodeDosDate({2026, 12, 15}));
  EXPECT_EQ(GetU16(info->data.data() + 190), 1);
  EXPECT_EQ(pelmark::ReadGbkField(info->data.data() + 32, 32), "测试公司");

  // Deleting huairou is refused with a nonzero result. Deleting tester01, added above, succeeds
  // with 0 and brings the count back to 3.
  const auto refused = Command(0x2006, Field("huairou", 16));
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->result, 0u);
  const auto deleted = Command(0x2006, Field("tester01", 16));
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->result, 0u);
  EXPECT_TRUE(WaitFor([&] { return api->UserBaseInfoNum() == 3; }));
}

TEST_F(LinkCommands, NewPasswordTakesEffectForTheSession) {
  const auto a = Command(0x2008, Field("changed99", 16));
  ASSERT_TRUE(a);
  ASSERT_EQ(a->result, 0u);
  // The library now sends the new password: its next command is still answered.
  const auto after = Command(0x2005, Field("chaoyang", 16));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->data.size(), 832u);
  // Fresh raw clients check the server side directly: a login with the old password gets result
  // 0x81, and one with the new password gets 0.
  RawLinkClient oldPassword("demo", "demo1234", server->DataPort());
  EXPECT_EQ(oldPassword.Exchange(0x2001, RawLinkClient::LoginData(), 3000)->result, 0x81);
  RawLinkClient newPassword("demo", "changed99", server->DataPort());
  EXPECT_EQ(newPassword.Exchange(0x2001, RawLinkClient::LoginData(), 3000)->result, 0);
}

// The request begins with the first day, as a 16-bit year followed by month and day bytes. A
// 32-bit day count sits at offset 8, and one 8-byte tank name per device follows the 12 bytes.
TEST_F(LinkCommands, DispensingSummaryOfEveryTankForThreeDays) {
  std::vector<uint8_t> request(12, 0);
  const auto today = LocalDateOf(time(nullptr));
  // Two days before today gives three days ending today. Going through day numbers keeps month and
  // year edges right; for example, two days before 1 March falls in February.
  const auto first = DateOfDayNumber(DayNumber(today) - 2);
  PutU16(request.data(), static_cast<uint16_t>(first.year));
  request[2] = static_cast<uint8_t>(first.month);
  request[3] = static_cast<uint8_t>(first.day);
  PutU32(request.data() + 8, 3);
  for (int slot = 1; slot <= api->GprsBaseInfoNum(); ++slot) {
    const auto d = DeviceRecord(slot);
    request.insert(request.end(), d.begin() + 68, d.begin() + 76);
  }
  const auto a = Command(0x215B, request);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->result, 0u);
  // The expected size is 8 bytes for the tank and day counts, 36 tank names of 8 bytes, and 4
  // bytes for each of 36 tanks times 3 days: 8 + 288 + 432 = 728. The value 36 assumes the demo
  // table's 36 devices.
  ASSERT_EQ(a->data.size(), 8u + 36u * 8u + 4u * 3u * 36u);
  EXPECT_EQ(GetU32(a->data.data()), 36u);
  EXPECT_EQ(GetU32(a->data.data() + 4), 3u);
  EXPECT_GT(static_cast<int32_t>(GetU32(a->data.data() + 8 + 36 * 8)), 0);

  // The same request asking for 46 days is refused. This shows that 3 days pass and 46 do not, not
  // where the limit lies.
  PutU32(request.data() + 8, 46);
  const auto tooLong = Command(0x215B, request);
  ASSERT_TRUE(tooLong);
  EXPECT_NE(tooLong->result, 0u);
}

TEST_F(LinkCommands, WeightHistoryOfTheLastHour) {
  // The request holds the 8-byte tank name from device bytes 68 to 75, then start and end wire
  // times of 8 bytes each, covering the last hour.
  std::vector<uint8_t> request(24, 0);
  const auto d = DeviceRecord(1);
  std::memcpy(request.data(), d.data() + 68, 8);
  const int64_t now = time(nullptr);
  WriteWireTime(request.data() + 8, now - 3600);
  WriteWireTime(request.data() + 16, now);
  const auto a = Command(0x215D, request);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->result, 0u);
  // Answers must be whole 24-byte samples, at least 6 of them, and each begins with the device
  // identifier.
  EXPECT_GE(a->data.size() / 24, 6u);
  EXPECT_EQ(a->data.size() % 24, 0u);
  EXPECT_EQ(std::memcmp(a->data.data(), d.data(), 8), 0);
}

}  // namespace
}  // namespace sandrel::testing
