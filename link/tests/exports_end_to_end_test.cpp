// End-to-end through the exports of libpelmark.so against the test peer on
// loopback, in real time: these tests wait for the session's own clock, so
// each stays within a few seconds.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "pelmark.h"
#include "test_peer.h"

namespace {

using namespace pelmark;  // command codes and byte order
using pelmark::GetU32;
using pelmark::testing::PeerBehaviour;
using pelmark::testing::PeerFrame;
using pelmark::testing::TestPeer;
using namespace std::chrono_literals;

template <typename Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit = 15s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in a fresh temporary directory, so files written relative to the working
    // directory land in a place TearDown removes.
    char pattern[] = "/tmp/exports-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    peer.Configure([](PeerBehaviour& b) {
      // The peer offers two device records, 0x10 "site one" and 0x20 "site two"; individual tests
      // may configure more before LogIn.
      b.devices = pelmark::testing::MakeDeviceRecord(0x10, "site one");
      const auto second = pelmark::testing::MakeDeviceRecord(0x20, "site two");
      b.devices.insert(b.devices.end(), second.begin(), second.end());
    });
  }
  void TearDown() override {
    // Terminate comes first so the session has stopped before its working directory is restored
    // and removed.
    Terminate();
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
  }
  int StartSession() {
    const unsigned char loopback[4] = {127, 0, 0, 1};
    // Start returns 1 when it accepts the arguments; login itself happens later, which LogIn waits
    // for.
    return Start("user1", "pass1", "client-7", loopback, peer.Port());
  }
  void LogIn() {
    ASSERT_EQ(StartSession(), 1);
    ASSERT_TRUE(WaitUntil([] { return IsLogin() == 1; }));
  }

  TestPeer peer;
  std::filesystem::path dir_, oldDir_;
};

TEST_F(ExportsTest, AcceptedLoginAndTheSequenceNumberFromItsReply) {
  peer.Configure([](PeerBehaviour& b) {
    b.firstSeq = 4242;
    b.bigUser = true;
  });
  LogIn();
  EXPECT_EQ(LoginResult(), 0);
  EXPECT_EQ(IsBigUser(), 1);
  int32_t limit[2] = {}, time[2] = {};
  EXPECT_EQ(GetLoginedUserLimit(limit), 1);
  EXPECT_EQ(GetLastLoginTime(time), 1);
  EXPECT_EQ(limit[1], 12);
  EXPECT_EQ(time[0], 21);
  ASSERT_TRUE(peer.WaitForCount(CMD_GPRS_BASE_INFO, 1));
  // The peer's login reply carried sequence 4242, and the first poll after it carries 4243.
  EXPECT_EQ(peer.FramesOf(CMD_GPRS_BASE_INFO)[0].seq, 4243u);
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
  EXPECT_EQ(GprsBaseInfoNum(), 2);
  std::vector<unsigned char> record(208);
  // Indexes are 1-based: index 2 is the second record, "site two", whose name starts at byte 8.
  ASSERT_EQ(GprsBaseInfoByIndex(2, record.data()), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.data() + 8), "site two");
  const unsigned char id[8] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
  ASSERT_EQ(GprsBaseInfoByGprs(id, record.data()), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.data() + 8), "site one");
}

struct RefusalCase {
  uint16_t serverCode;
  int loginResult;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << "code " << c.serverCode; }

class ExportsRefusalTest : public ExportsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExportsRefusalTest, LoginResultReportsTheRefusal) {
  peer.Configure([](PeerBehaviour& b) {
    b.login = PeerBehaviour::Login::kRefuse;
    b.refuseCode = GetParam().serverCode;
  });
  ASSERT_EQ(StartSession(), 1);
  // The lambda can call GetParam without a capture because it is a static member of the fixture.
  ASSERT_TRUE(WaitUntil([] { return LoginResult() == GetParam().loginResult; }));
  EXPECT_EQ(IsLogin(), 0);
  int32_t limit[2] = {5, 5};
  // A refused login leaves the output untouched: limit[0] keeps its 5.
  EXPECT_EQ(GetLoginedUserLimit(limit), 0);
  EXPECT_EQ(limit[0], 5);
}

// Server code 0x81 is reported as LoginResult 3 and code 2 as 2.
INSTANTIATE_TEST_SUITE_P(Codes, ExportsRefusalTest, ::testing::Values(RefusalCase{0x81, 3}, RefusalCase{2, 2}));

TEST_F(ExportsTest, StaleSeqReplyIsIgnored) {
  peer.Configure([](PeerBehaviour& b) { b.staleSeq = true; });
  LogIn();
  ASSERT_TRUE(peer.WaitForCount(CMD_GPRS_BASE_INFO, 1));
  // The reply went out before the peer recorded the poll; give the worker time.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(GprsBaseInfoOk(), 0);
  EXPECT_EQ(GprsBaseInfoNum(), 0);
  EXPECT_EQ(IsLogin(), 1);
}

TEST_F(ExportsTest, ThreeTimeoutsDropTheLoginAndANewLoginGoesOut) {
  // The peer answers only two requests, so every poll after the first goes unanswered.
  peer.Configure([](PeerBehaviour& b) { b.answersLeft = 2; });  // the login and the first poll
  LogIn();
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 2));
  EXPECT_EQ(IsLogin(), 0);
  EXPECT_EQ(GprsBaseInfoOk(), 0);
  // Losing the login clears GprsBaseInfoOk but not the downloaded records.
  EXPECT_EQ(GprsBaseInfoNum(), 2);  // the table keeps its contents
  // Exactly three unanswered polls came between the two logins.
  const auto frames = peer.Frames();
  size_t polls = 0;
  bool afterLoad = false;
  // Counts every frame, of any command, between the first poll and the next login.
  for (const PeerFrame& f : frames) {
    if (f.cmd == CMD_LOGIN && afterLoad) break;
    if (f.cmd == CMD_GPRS_BASE_INFO && !afterLoad) {
      afterLoad = true;  // the answered first poll
      continue;
    }
    if (afterLoad) ++polls;
  }
  EXPECT_EQ(polls, 3u);
}

struct CycleCase {
  const char* name;
  bool bigUser;
  std::vector<uint16_t> cycle;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class ExportsPollingTest : public ExportsTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ExportsPollingTest, PollsInTurn) {
  const CycleCase& c = GetParam();
  peer.Configure([&](PeerBehaviour& b) {
    b.bigUser = c.bigUser;
    b.users = pelmark::testing::MakeUserRecord("subuser1");
  });
  LogIn();
  // Waits for the login plus one full cycle of requests; resize then drops any frames from a later
  // cycle.
  ASSERT_TRUE(peer.WaitFor([&](const auto& frames) { return frames.size() >= c.cycle.size() + 1; }));
  std::vector<uint16_t> seen;
  for (const PeerFrame& f : peer.Frames()) seen.push_back(f.cmd);
  seen.resize(c.cycle.size() + 1);
  std::vector<uint16_t> expected{CMD_LOGIN};
  expected.insert(expected.end(), c.cycle.begin(), c.cycle.end());
  EXPECT_EQ(seen, expected);
  // An ordinary user never asks for user records, so their table stays empty and not ok.
  EXPECT_EQ(UserBaseInfoOk(), c.bigUser ? 1 : 0);
  EXPECT_EQ(UserBaseInfoNum(), c.bigUser ? 1 : 0);
  if (c.bigUser) {
    std::vector<unsigned char> record(72);
    EXPECT_EQ(UserBaseInfoByName("subuser1", record.data()), 1);
    EXPECT_EQ(UserBaseInfoByIndex(1, record.data()), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Users, ExportsPollingTest,
    ::testing::Values(CycleCase{"BigUser", true, {CMD_GPRS_BASE_INFO, CMD_USER_BASE_INFO, CMD_SHORT_RECORDS, CMD_LONG_RECORDS}},
                      CycleCase{"OrdinaryUser", false, {CMD_GPRS_BASE_INFO, CMD_SHORT_RECORDS, CMD_LONG_RECORDS}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportsTest, ChannelCommandRoundTripPutsTheAnswerAtByte40) {
  peer.Configure([](PeerBehaviour& b) { b.channelAnswer = {'o', 'k', '!', 0}; });
  LogIn();
  const unsigned char data[3] = {7, 8, 9};
  std::vector<unsigned char> buffer(PELMARK_CHANEL_ANSWER_MAX, 0);
  ASSERT_EQ(SetChanelCmd(0x2003, data, 3), 1);
  // Usually no answer yet; on a slow machine the peer may already have
  // answered, and the answer is handed out once.
  int returned = GetChanelCmd(0x2003, buffer.data());
  if (returned == 0) {
    // The assignment inside the lambda keeps the value from the call that finally returned
    // nonzero.
    ASSERT_TRUE(WaitUntil([&] { return (returned = GetChanelCmd(0x2003, buffer.data())) != 0; }));
  }
  // 44 is 8 plus the 36 that the first four bytes of the buffer report as the answer length.
  EXPECT_EQ(returned, 8 + 36);
  EXPECT_EQ(GetU32(buffer.data()), 36u);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + PELMARK_CHANEL_DATA_OFFSET), "ok!");
  int32_t code = -1, sent = -1, answered = -1;
  ASSERT_EQ(ChanelCmdStat(&code, &sent, &answered), 1);
  // A code of 0 follows the successful round trip; the two counts are not checked.
  EXPECT_EQ(code, 0);
}

struct PasswordCase {
  const char* name;
  const char* newPassword;
  const char* expected;
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class ExportsPasswordTest : public ExportsTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(ExportsPasswordTest, NextRequestCarriesTheExpectedPassword) {
  LogIn();
  unsigned char data[16] = {};
  std::strncpy(reinterpret_cast<char*>(data), GetParam().newPassword, 15);
  ASSERT_EQ(SetChanelCmd(0x2008, data, 16), 1);
  std::vector<unsigned char> buffer(PELMARK_CHANEL_ANSWER_MAX);
  // Waits until the password command's answer is handed out; 40 bytes or more means an answer
  // arrived.
  ASSERT_TRUE(WaitUntil([&] { return GetChanelCmd(0x2008, buffer.data()) >= 40; }));
  // The first frame the peer receives after this point is the next request, and that is the one
  // whose password is checked.
  const size_t before = peer.Frames().size();
  ASSERT_TRUE(peer.WaitFor([&](const auto& frames) { return frames.size() > before; }));
  EXPECT_EQ(peer.Frames()[before].password, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Passwords, ExportsPasswordTest,
                         ::testing::Values(PasswordCase{"Adopted", "secret99", "secret99"},
                                           PasswordCase{"ThreeCharacters", "abc", "pass1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportsTest, LargestCommandGoesOutWhole) {
  LogIn();
  std::vector<unsigned char> data(PELMARK_CHANEL_DATA_MAX + 1, 0x5C);
  // One byte over PELMARK_CHANEL_DATA_MAX is refused with 0; exactly the maximum is accepted.
  EXPECT_EQ(SetChanelCmd(0x215D, data.data(), PELMARK_CHANEL_DATA_MAX + 1), 0);
  ASSERT_EQ(SetChanelCmd(0x215D, data.data(), PELMARK_CHANEL_DATA_MAX), 1);
  ASSERT_TRUE(peer.WaitForCount(0x215D, 1));
  const PeerFrame frame = peer.FramesOf(0x215D)[0];
  // The peer saw a single frame of 130100 bytes holding all the data.
  EXPECT_EQ(frame.totalLength, 130100);
  EXPECT_EQ(frame.Data(), std::vector<uint8_t>(PELMARK_CHANEL_DATA_MAX, 0x5C));
}

TEST_F(ExportsTest, StartTwiceKeepsTheFirstSession) {
  LogIn();
  const unsigned char other[4] = {127, 0, 0, 2};
  // A second Start during a session returns 0, and the running session keeps its login and keeps
  // polling.
  EXPECT_EQ(Start("user2", "pass2", "client-8", other, 9), 0);
  EXPECT_EQ(IsLogin(), 1);
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
}

TEST_F(ExportsTest, IndexOutsideTheTableLeavesTheBufferUntouched) {
  LogIn();
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
  std::vector<unsigned char> record(208, 0xCC);
  // With two records, 0 and -1 fall below the 1-based range and 3 is past the end; each call
  // returns 0.
  for (int slot : {0, 801, -1, 3}) {
    EXPECT_EQ(GprsBaseInfoByIndex(slot, record.data()), 0) << slot;
    EXPECT_EQ(UserBaseInfoByIndex(slot, record.data()), 0) << slot;
  }
  // A null buffer is refused as well, even for a valid index.
  EXPECT_EQ(GprsBaseInfoByIndex(1, nullptr), 0);
  EXPECT_EQ(record, std::vector<unsigned char>(208, 0xCC));
}

TEST_F(ExportsTest, TerminateThenStartDownloadsAgain) {
  LogIn();
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
  Terminate();
  EXPECT_EQ(IsLogin(), 0);
  // Unlike losing the login, Terminate also empties the table.
  EXPECT_EQ(GprsBaseInfoNum(), 0);
  EXPECT_EQ(GprsBaseInfoOk(), 0);
  LogIn();
  ASSERT_TRUE(peer.WaitForCount(CMD_GPRS_BASE_INFO, 2));
  // The first poll of the new session carries 32 payload bytes because no records are held.
  EXPECT_EQ(peer.FramesOf(CMD_GPRS_BASE_INFO)[1].payload.size(), 32u);  // nothing held yet
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
  EXPECT_EQ(GprsBaseInfoNum(), 2);
}

TEST_F(ExportsTest, LogoutIsSentAndTheSessionStaysLoggedIn) {
  LogIn();
  // Wait for a quiet moment: no request outstanding after the first poll's reply.
  ASSERT_TRUE(WaitUntil([] { return GprsBaseInfoOk() == 1; }));
  EXPECT_EQ(Logout(), 1);
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGOUT, 1));
  // Sending the logout does not change IsLogin, which stays 1.
  EXPECT_EQ(IsLogin(), 1);
}

}  // namespace
