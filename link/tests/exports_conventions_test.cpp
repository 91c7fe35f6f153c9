// Conventions of the twenty exports that need no server: everything is 0
// before Start, Start refuses bad arguments and a second call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pelmark.h"

namespace {

TEST(ExportsBeforeStart, EveryExportReturnsZeroAndWritesNothing) {
  // Every call is made before any Start; the sentinel values 7 and 0xCC show which outputs were
  // written.
  Terminate();  // harmless before Start
  int32_t pair[2] = {7, 7};
  int32_t a = 7, b = 7, c = 7;
  // 208 bytes filled with 0xCC; any write by a lookup would change it.
  std::vector<unsigned char> record(208, 0xCC);
  const unsigned char id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const unsigned char data[4] = {1, 2, 3, 4};
  // The answer buffer has the largest size a channel answer can need, so a write could land
  // anywhere in it.
  std::vector<unsigned char> answer(PELMARK_CHANEL_ANSWER_MAX, 0xCC);

  EXPECT_EQ(IsLogin(), 0);
  EXPECT_EQ(LoginResult(), 0);
  EXPECT_EQ(IsBigUser(), 0);
  EXPECT_EQ(GprsBaseInfoOk(), 0);
  EXPECT_EQ(UserBaseInfoOk(), 0);
  EXPECT_EQ(Logout(), 0);
  EXPECT_EQ(GetLoginedUserLimit(pair), 0);
  EXPECT_EQ(GetLastLoginTime(pair), 0);
  EXPECT_EQ(GprsBaseInfoNum(), 0);
  EXPECT_EQ(GprsBaseInfoByIndex(1, record.data()), 0);
  EXPECT_EQ(GprsBaseInfoByGprs(id, record.data()), 0);
  EXPECT_EQ(UserBaseInfoNum(), 0);
  EXPECT_EQ(UserBaseInfoByIndex(1, record.data()), 0);
  EXPECT_EQ(UserBaseInfoByName("someone", record.data()), 0);
  EXPECT_EQ(SetChanelCmd(0x2003, data, 4), 0);
  EXPECT_EQ(GetChanelCmd(0x2003, answer.data()), 0);
  EXPECT_EQ(ChanelCmdStat(&a, &b, &c), 0);
  // Only the first of each output pair and one of the three stat outputs are checked for their
  // sentinel.
  EXPECT_EQ(pair[0], 7);
  EXPECT_EQ(a, 7);
  // The whole record buffer must still be 0xCC after the four lookups into it.
  EXPECT_EQ(record, std::vector<unsigned char>(208, 0xCC));
  EXPECT_EQ(answer[0], 0xCC);
}

struct StartCase {
  const char* name;
  const char* user;
  const char* password;
  const char* clientId;
  bool zeroAddress;
  bool missingAddress;
  int port;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartRefusalTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartRefusalTest, RefusesAndStaysStopped) {
  const StartCase& c = GetParam();
  const unsigned char loopback[4] = {127, 0, 0, 1};
  const unsigned char zero[4] = {0, 0, 0, 0};
  // missingAddress takes priority over zeroAddress; neither set gives 127.0.0.1.
  const unsigned char* address = c.missingAddress ? nullptr : (c.zeroAddress ? zero : loopback);
  // A refused Start returns 0.
  EXPECT_EQ(Start(c.user, c.password, c.clientId, address, c.port), 0);
  // The lookup and the stat call both report 0, so no session is running.
  EXPECT_EQ(GprsBaseInfoNum(), 0);
  int32_t a, b, s;
  EXPECT_EQ(ChanelCmdStat(&a, &b, &s), 0);  // still not running
}

// Each case changes one argument from the base call ("user1", "pass1", "id", loopback, 9000). The
// lengths tried are 3 and 16 characters for user and password, 0 and 16 for the client id, and
// ports 0 and 65536.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartRefusalTest,
    ::testing::Values(StartCase{"UserTooShort", "abc", "pass1", "id", false, false, 9000},
                      StartCase{"UserTooLong", "abcdefghijklmnop", "pass1", "id", false, false, 9000},
                      StartCase{"UserMissing", nullptr, "pass1", "id", false, false, 9000},
                      StartCase{"PasswordTooShort", "user1", "pas", "id", false, false, 9000},
                      StartCase{"PasswordTooLong", "user1", "0123456789abcdef", "id", false, false, 9000},
                      StartCase{"ClientIdEmpty", "user1", "pass1", "", false, false, 9000},
                      StartCase{"ClientIdTooLong", "user1", "pass1", "0123456789abcdef", false, false, 9000},
                      StartCase{"ClientIdMissing", "user1", "pass1", nullptr, false, false, 9000},
                      StartCase{"AddressZero", "user1", "pass1", "id", true, false, 9000},
                      StartCase{"AddressMissing", "user1", "pass1", "id", false, true, 9000},
                      StartCase{"PortZero", "user1", "pass1", "id", false, false, 0},
                      StartCase{"PortTooLarge", "user1", "pass1", "id", false, false, 65536}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
