// The session engine against the test peer on loopback, with the clock driven
// by hand: login, sequence numbers, timeouts and re-login, pacing and the
// polling cycle, the channel command and its expiry, password adoption.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/tick.h"
#include "session/server_session.h"
#include "test_peer.h"

namespace pelmark {
namespace {

using testing::PeerBehaviour;
using testing::PeerFrame;
using testing::TestPeer;

template <typename Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Lets the worker run a while with the clock standing still, before checking
// that something did NOT happen.
void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

std::vector<uint16_t> Commands(const std::vector<PeerFrame>& frames) {
  std::vector<uint16_t> cmds;
  for (const PeerFrame& f : frames) cmds.push_back(f.cmd);
  return cmds;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The session keeps a cache file in the current directory.
    char pattern[] = "/tmp/session-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    peer.Configure([](PeerBehaviour& b) { b.devices = testing::MakeDeviceRecord(0x10, "site one"); });
  }
  void TearDown() override {
    session.Terminate();
    std::filesystem::current_path(oldDir_);
    std::filesystem::remove_all(dir_);
  }

  bool StartSession(const char* user = "user1", const char* password = "pass1") {
    const uint8_t loopback[4] = {127, 0, 0, 1};
    return session.Start(user, password, "client-7", loopback, peer.Port());
  }
  void Advance(uint32_t ms) {
    clock.Advance(ms);
    session.Wake();
  }
  // Starts and waits for an accepted login.
  void LogIn() {
    ASSERT_TRUE(StartSession());
    ASSERT_TRUE(WaitUntil([&] { return session.IsLoggedIn(); }));
  }
  // Moves the clock one poll period on and waits for the next request.
  PeerFrame NextRequest() {
    const size_t before = peer.Frames().size();
    Advance(1001);
    EXPECT_TRUE(peer.WaitFor([&](const auto& frames) { return frames.size() > before; }));
    const auto frames = peer.Frames();
    return frames.size() > before ? frames[before] : PeerFrame{};
  }

  ManualTickSource clock{100000};
  TestPeer peer;
  CServerSession session{clock};
  std::filesystem::path dir_, oldDir_;
};

TEST_F(SessionTest, SilentServerGetsALoginEvery1500ms) {
  peer.Configure([](PeerBehaviour& b) { b.login = PeerBehaviour::Login::kSilent; });
  ASSERT_TRUE(StartSession());
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 1));
  Advance(1500);
  Settle();
  EXPECT_EQ(peer.FramesOf(CMD_LOGIN).size(), 1u);  // not more than 1,500 ms yet
  Advance(1);
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 2));
  EXPECT_FALSE(session.IsLoggedIn());
  EXPECT_EQ(session.LoginResult(), 0);
}

TEST_F(SessionTest, LoginRequestCarriesCredentialsAndClientId) {
  peer.Configure([](PeerBehaviour& b) { b.login = PeerBehaviour::Login::kSilent; });
  ASSERT_TRUE(StartSession());
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 1));
  const PeerFrame login = peer.FramesOf(CMD_LOGIN)[0];
  EXPECT_EQ(login.user, "user1");
  EXPECT_EQ(login.password, "pass1");
  ASSERT_EQ(login.payload.size(), 52u);
  EXPECT_EQ(GetU32(login.payload.data() + 32), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(login.payload.data() + 36), "client-7");
}

TEST_F(SessionTest, AcceptedLoginTakesSeqFlagsAndValuesFromTheReply) {
  peer.Configure([](PeerBehaviour& b) {
    b.firstSeq = 777;
    b.bigUser = true;
  });
  LogIn();
  EXPECT_EQ(session.LoginResult(), 0);
  EXPECT_TRUE(session.IsBigUser());
  int32_t limit[2] = {}, time[2] = {};
  EXPECT_TRUE(session.GetUserLimit(limit));
  EXPECT_TRUE(session.GetLastLoginTime(time));
  EXPECT_EQ(limit[0], 11);
  EXPECT_EQ(limit[1], 12);
  EXPECT_EQ(time[0], 21);
  EXPECT_EQ(time[1], 22);
  const PeerFrame first = NextRequest();
  EXPECT_EQ(first.cmd, CMD_GPRS_BASE_INFO);
  EXPECT_EQ(first.seq, 778u);
}

struct RefusalCase {
  uint16_t serverCode;
  int loginResult;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << "code " << c.serverCode; }

class LoginRefusalTest : public SessionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefusalTest, MapsTheCodeAndRetriesAfter500ms) {
  peer.Configure([](PeerBehaviour& b) {
    b.login = PeerBehaviour::Login::kRefuse;
    b.refuseCode = GetParam().serverCode;
  });
  ASSERT_TRUE(StartSession());
  ASSERT_TRUE(WaitUntil([&] { return session.LoginResult() == GetParam().loginResult; }));
  EXPECT_FALSE(session.IsLoggedIn());
  Advance(500);
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 2));
}

INSTANTIATE_TEST_SUITE_P(Codes, LoginRefusalTest, ::testing::Values(RefusalCase{0x81, 3}, RefusalCase{2, 2}));

TEST_F(SessionTest, ReplyWithStaleSeqIsIgnoredAndTheRequestTimesOut) {
  peer.Configure([](PeerBehaviour& b) { b.staleSeq = true; });
  LogIn();
  const PeerFrame poll = NextRequest();
  ASSERT_EQ(poll.cmd, CMD_GPRS_BASE_INFO);
  Settle();
  EXPECT_FALSE(session.DeviceTableLoaded());
  // Still outstanding: the pacing alone would not send the next request.
  Advance(1000);
  Settle();
  EXPECT_EQ(peer.FramesOf(CMD_GPRS_BASE_INFO).size(), 1u);
  peer.Configure([](PeerBehaviour& b) { b.staleSeq = false; });
  Advance(501);
  ASSERT_TRUE(peer.WaitForCount(CMD_GPRS_BASE_INFO, 2));
  ASSERT_TRUE(WaitUntil([&] { return session.DeviceTableLoaded(); }));
}

TEST_F(SessionTest, ThreeTimeoutsDropTheLoginAndANewLoginFollowsAtOnce) {
  LogIn();
  ASSERT_EQ(NextRequest().cmd, CMD_GPRS_BASE_INFO);
  ASSERT_TRUE(WaitUntil([&] { return session.DeviceTableLoaded(); }));
  peer.Configure([](PeerBehaviour& b) {
    b.answerRequests = false;
    b.login = PeerBehaviour::Login::kSilent;
  });
  ASSERT_EQ(NextRequest().cmd, CMD_SHORT_RECORDS);  // unanswered
  for (int timeout = 1; timeout <= 2; ++timeout) {
    const size_t before = peer.Frames().size();
    Advance(1501);
    ASSERT_TRUE(peer.WaitFor([&](const auto& f) { return f.size() > before; }));
    EXPECT_TRUE(session.IsLoggedIn()) << timeout;
  }
  Advance(1501);
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 2));  // without any further clock movement
  EXPECT_FALSE(session.IsLoggedIn());
  EXPECT_FALSE(session.DeviceTableLoaded());
  EXPECT_EQ(peer.FramesOf(CMD_LOGIN)[1].seq, 1u);  // the sequence starts again
  EXPECT_EQ(session.CountDevices(), 1);            // the table keeps its contents
}

TEST_F(SessionTest, BigUserPollsDevicesUsersShortAndLongRecords) {
  peer.Configure([](PeerBehaviour& b) {
    b.bigUser = true;
    b.users = testing::MakeUserRecord("subuser1");
  });
  LogIn();
  std::vector<uint16_t> cycle;
  for (int i = 0; i < 5; ++i) cycle.push_back(NextRequest().cmd);
  EXPECT_EQ(cycle, (std::vector<uint16_t>{CMD_GPRS_BASE_INFO, CMD_USER_BASE_INFO, CMD_SHORT_RECORDS,
                                          CMD_LONG_RECORDS, CMD_GPRS_BASE_INFO}));
  EXPECT_TRUE(session.UserTableLoaded());
  EXPECT_EQ(session.CountUsers(), 1);
  // The refresh poll lists the stamps of the one device held.
  EXPECT_EQ(peer.FramesOf(CMD_GPRS_BASE_INFO)[1].payload.size(), 36u);
}

TEST_F(SessionTest, OrdinaryUserSkipsTheUserPoll) {
  LogIn();
  std::vector<uint16_t> cycle;
  for (int i = 0; i < 4; ++i) cycle.push_back(NextRequest().cmd);
  EXPECT_EQ(cycle, (std::vector<uint16_t>{CMD_GPRS_BASE_INFO, CMD_SHORT_RECORDS, CMD_LONG_RECORDS,
                                          CMD_GPRS_BASE_INFO}));
  EXPECT_FALSE(session.UserTableLoaded());
}

TEST_F(SessionTest, UserReplyIsIgnoredForAnOrdinaryUser) {
  peer.Configure([](PeerBehaviour& b) {
    b.users = testing::MakeUserRecord("subuser1");
    b.replyCmd[CMD_SHORT_RECORDS] = CMD_USER_BASE_INFO;  // right seq, wrong kind of user
  });
  LogIn();
  ASSERT_EQ(NextRequest().cmd, CMD_GPRS_BASE_INFO);
  ASSERT_EQ(NextRequest().cmd, CMD_SHORT_RECORDS);
  Settle();
  EXPECT_FALSE(session.UserTableLoaded());
  EXPECT_EQ(session.CountUsers(), 0);
  // The short-record poll is still outstanding and times out.
  Advance(1001);
  Settle();
  EXPECT_EQ(peer.FramesOf(CMD_LONG_RECORDS).size(), 0u);
  Advance(500);
  ASSERT_TRUE(peer.WaitForCount(CMD_LONG_RECORDS, 1));
}

TEST_F(SessionTest, TimeoutsStillWorkWhenTheTickWraps) {
  clock.Set(0xFFFFFF00u);
  peer.Configure([](PeerBehaviour& b) { b.login = PeerBehaviour::Login::kSilent; });
  ASSERT_TRUE(StartSession());
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 1));
  Advance(0x200);  // past the wrap: the stored send time is later than now and restarts
  Settle();
  EXPECT_EQ(peer.FramesOf(CMD_LOGIN).size(), 1u);
  Advance(1501);
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 2));
}

TEST_F(SessionTest, PollWaitsForTheLoggedInPacing) {
  LogIn();
  Advance(999);
  Settle();
  EXPECT_EQ(Commands(peer.Frames()), std::vector<uint16_t>{CMD_LOGIN});
  Advance(2);
  ASSERT_TRUE(peer.WaitForCount(CMD_GPRS_BASE_INFO, 1));
}

TEST_F(SessionTest, ShortRecordsAreArchivedAcknowledgedAndCached) {
  std::vector<uint8_t> record(20, 0);
  for (int i = 0; i < 8; ++i) record[static_cast<size_t>(i)] = static_cast<uint8_t>(0x10 + i);
  peer.Configure([&](PeerBehaviour& b) { b.shortRecords = record; });
  LogIn();
  ASSERT_EQ(NextRequest().cmd, CMD_GPRS_BASE_INFO);
  const PeerFrame poll = NextRequest();
  ASSERT_EQ(poll.cmd, CMD_SHORT_RECORDS);
  ASSERT_TRUE(peer.WaitForCount(CMD_SHORT_RECORDS_ACK, 1));
  EXPECT_EQ(peer.FramesOf(CMD_SHORT_RECORDS_ACK)[0].seq, poll.seq + 1);
  Advance(3001);  // housekeeping saves the changed archives
  ASSERT_TRUE(WaitUntil([] { return std::filesystem::exists("user1.bin"); }));
}

TEST_F(SessionTest, ChannelCommandGoesOutAtOnceAndItsAnswerWaitsInTheMailbox) {
  peer.Configure([](PeerBehaviour& b) {
    b.channelAnswer = {0xDE, 0xAD, 0xBE, 0xEF};
    b.channelResult = 9;
  });
  LogIn();
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  ASSERT_TRUE(session.SetChanelCmd(0x2003, data.data(), 5));
  EXPECT_FALSE(session.SetChanelCmd(0x2005, data.data(), 5));  // one command at a time
  ASSERT_TRUE(peer.WaitForCount(0x2003, 1));                     // no pacing while a command waits
  EXPECT_EQ(peer.FramesOf(0x2003)[0].Data(), data);
  std::vector<uint8_t> buffer(8 + 131052, 0);
  ASSERT_TRUE(WaitUntil([&] { return session.GetChanelCmd(0x2003, buffer.data()) != 0; }));
  EXPECT_EQ(GetU32(buffer.data()), 36u);
  EXPECT_EQ(GetU32(buffer.data() + 4), 9u);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 40, buffer.begin() + 44),
            (std::vector<uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
  int32_t code = -1, sent = -1, answered = -1;
  ASSERT_TRUE(session.ChanelCmdStat(&code, &sent, &answered));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(session.SetChanelCmd(0x2005, data.data(), 5));
}

TEST_F(SessionTest, AnswerOfOnlyTheEchoFetchesAs40Bytes) {
  LogIn();
  const uint8_t data[2] = {1, 2};
  ASSERT_TRUE(session.SetChanelCmd(0x2006, data, 2));
  std::vector<uint8_t> buffer(8 + 131052, 0xCC);
  EXPECT_EQ(session.GetChanelCmd(0x2007, buffer.data()), 0);  // another code
  int returned = 0;
  ASSERT_TRUE(WaitUntil([&] { return (returned = session.GetChanelCmd(0x2006, buffer.data())) != 0; }));
  EXPECT_EQ(returned, 40);
  EXPECT_EQ(GetU32(buffer.data()), 32u);
}

struct PlaceCase {
  const char* name;
  int code;
  int length;
  bool missingData;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SetChanelRefusalTest : public SessionTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SetChanelRefusalTest, IsRefusedAndTheMailboxStaysEmpty) {
  peer.Configure([](PeerBehaviour& b) { b.login = PeerBehaviour::Login::kSilent; });
  ASSERT_TRUE(StartSession());
  const PlaceCase& c = GetParam();
  const std::vector<uint8_t> data(130049, 1);
  EXPECT_FALSE(session.SetChanelCmd(c.code, c.missingData ? nullptr : data.data(), c.length));
  int32_t code = -1, sent = -1, answered = -1;
  ASSERT_TRUE(session.ChanelCmdStat(&code, &sent, &answered));
  EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetChanelRefusalTest,
                         ::testing::Values(PlaceCase{"CodeZero", 0, 4, false},
                                           PlaceCase{"NegativeLength", 0x2003, -1, false},
                                           PlaceCase{"LengthAboveMaximum", 0x2003, 130049, false},
                                           PlaceCase{"MissingData", 0x2003, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, MailboxOperationsFailWhileStopped) {
  const uint8_t data[1] = {1};
  EXPECT_FALSE(session.SetChanelCmd(0x2003, data, 1));
  std::vector<uint8_t> buffer(8 + 131052);
  EXPECT_EQ(session.GetChanelCmd(0x2003, buffer.data()), 0);
  int32_t code, sent, answered;
  EXPECT_FALSE(session.ChanelCmdStat(&code, &sent, &answered));
}

TEST_F(SessionTest, UnansweredChannelCommandIsLostAtTheTimeout) {
  LogIn();
  peer.Configure([](PeerBehaviour& b) { b.answerRequests = false; });
  const uint8_t data[4] = {9, 9, 9, 9};
  ASSERT_TRUE(session.SetChanelCmd(0x200A, data, 4));
  ASSERT_TRUE(peer.WaitForCount(0x200A, 1));
  int32_t code = 0, sent = 0, answered = 0;
  ASSERT_TRUE(session.ChanelCmdStat(&code, &sent, &answered));
  EXPECT_EQ(code, 0x200A);
  EXPECT_EQ(sent, 1);
  Advance(1501);
  ASSERT_TRUE(WaitUntil([&] {
    session.ChanelCmdStat(&code, &sent, &answered);
    return code == 0;
  }));
}

TEST_F(SessionTest, CommandPlacedWhileLoggedOutExpiresUnsent) {
  peer.Configure([](PeerBehaviour& b) { b.login = PeerBehaviour::Login::kRefuse; });
  ASSERT_TRUE(StartSession());
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGIN, 1));
  const uint8_t data[4] = {1, 1, 1, 1};
  ASSERT_TRUE(session.SetChanelCmd(0x2003, data, 4));
  int32_t code = 0, sent = 0, answered = 0;
  Advance(2500);
  Settle();
  ASSERT_TRUE(session.ChanelCmdStat(&code, &sent, &answered));
  EXPECT_EQ(code, 0x2003);
  Advance(1);
  ASSERT_TRUE(WaitUntil([&] {
    session.ChanelCmdStat(&code, &sent, &answered);
    return code == 0;
  }));
  EXPECT_TRUE(peer.FramesOf(0x2003).empty());
}

TEST_F(SessionTest, AnswerNotFetchedWithin2500msIsDropped) {
  LogIn();
  const uint8_t data[4] = {1, 1, 1, 1};
  ASSERT_TRUE(session.SetChanelCmd(0x2003, data, 4));
  int32_t code = 0, sent = 0, answered = 0;
  ASSERT_TRUE(WaitUntil([&] {
    session.ChanelCmdStat(&code, &sent, &answered);
    return answered == 1;
  }));
  Advance(2501);
  ASSERT_TRUE(WaitUntil([&] {
    session.ChanelCmdStat(&code, &sent, &answered);
    return code == 0;
  }));
  std::vector<uint8_t> buffer(8 + 131052);
  EXPECT_EQ(session.GetChanelCmd(0x2003, buffer.data()), 0);
}

struct PasswordCase {
  const char* name;
  std::string newPassword;
  uint16_t answerResult;
  const char* expectedPassword;
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordAdoptionTest : public SessionTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordAdoptionTest, NextRequestCarriesTheExpectedPassword) {
  const PasswordCase& c = GetParam();
  peer.Configure([&](PeerBehaviour& b) { b.channelResult = c.answerResult; });
  LogIn();
  std::vector<uint8_t> data(16, 0);
  std::memcpy(data.data(), c.newPassword.data(), c.newPassword.size());
  ASSERT_TRUE(session.SetChanelCmd(CMD_SET_PASSWORD, data.data(), 16));
  std::vector<uint8_t> buffer(8 + 131052);
  ASSERT_TRUE(WaitUntil([&] { return session.GetChanelCmd(CMD_SET_PASSWORD, buffer.data()) >= 40; }));
  const PeerFrame next = NextRequest();
  EXPECT_EQ(next.password, c.expectedPassword);
  // The server answers with the password it was given, so the session goes on.
  ASSERT_TRUE(WaitUntil([&] { return session.DeviceTableLoaded(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordAdoptionTest,
    ::testing::Values(PasswordCase{"Adopted", "newpass9", 0, "newpass9"},
                      PasswordCase{"ThreeCharactersNotAdopted", "abc", 0, "pass1"},
                      PasswordCase{"RefusedChangeNotAdopted", "newpass9", 4, "pass1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, LogoutIsSentAndTheSessionCarriesOn) {
  LogIn();
  ASSERT_TRUE(session.Logout());
  ASSERT_TRUE(peer.WaitForCount(CMD_LOGOUT, 1));
  EXPECT_TRUE(session.IsLoggedIn());
  Advance(1501);  // the logout times out like any request
  ASSERT_TRUE(peer.WaitForCount(CMD_GPRS_BASE_INFO, 1));
  EXPECT_TRUE(session.IsLoggedIn());
}

TEST_F(SessionTest, LogoutRefusedWhileLoggedOut) {
  EXPECT_FALSE(session.Logout());
  peer.Configure([](PeerBehaviour& b) { b.login = PeerBehaviour::Login::kSilent; });
  ASSERT_TRUE(StartSession());
  EXPECT_FALSE(session.Logout());
}

TEST_F(SessionTest, TerminateClearsEverythingAndStartWorksAgain) {
  LogIn();
  ASSERT_EQ(NextRequest().cmd, CMD_GPRS_BASE_INFO);
  ASSERT_TRUE(WaitUntil([&] { return session.DeviceTableLoaded(); }));
  session.Terminate();
  EXPECT_FALSE(session.IsLoggedIn());
  EXPECT_FALSE(session.DeviceTableLoaded());
  EXPECT_EQ(session.CountDevices(), 0);
  uint8_t record[208];
  EXPECT_FALSE(session.DeviceByIndex(1, record));
  LogIn();
  const PeerFrame poll = NextRequest();
  EXPECT_EQ(poll.cmd, CMD_GPRS_BASE_INFO);
  EXPECT_EQ(poll.payload.size(), 32u);  // an empty table lists no stamps
}

}  // namespace
}  // namespace pelmark
