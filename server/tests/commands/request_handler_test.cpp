// Credentials, replies and the table polls, through whole request frames.
#include "commands/request_handler.h"

#include <gtest/gtest.h>

#include "codec/commands.h"
#include "commands/result_codes.h"
#include "demo_world.h"
#include "protocol/byte_order.h"
#include "wire/wire_records.h"

namespace sandrel {
namespace {

using pelmark::GetU16;
using pelmark::GetU32;
using testing::BuildRequestFrame;
using testing::Reply;

// Each test gets a fresh seeded DemoWorld, so changes such as acknowledgements or disabled
// accounts do not carry over to other tests.
class Handler : public testing::DemoWorld {};

// bigFlag is the value the second 32-bit word of the login data must hold: 1 for the big account
// "demo", 0 for the others.
struct LoginCase {
  const char* user;
  const char* password;
  uint16_t result;
  uint32_t bigFlag;
};
// gtest labels each parameterised case by its user name instead of by a byte dump.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.user; }

class Login : public testing::DemoWorld, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(Login, AnswersWithTheAccountsResult) {
  const auto& c = GetParam();
  // The account is disabled in the database before the call. The handler then reports
  // kDisabledUser even though the password is right.
  if (std::string(c.user) == "haidian") {  // a disabled account
    auto a = Get("haidian");
    fleet.db.Prepare("UPDATE accounts SET disabled = 1 WHERE id = ?1").Bind(1, a.id).Run();
  }
  const auto r = Call(c.user, c.password, pelmark::CMD_LOGIN, testing::RawLinkClient::LoginData());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, c.result);
  if (c.result == 0) {
    // A successful login carries 1180 bytes of payload, counting the 32-byte credential echo that
    // every reply starts with.
    ASSERT_EQ(r->payload.size(), 1180u);
    const auto data = r->Data();
    EXPECT_NE(GetU32(data.data()), 0u);
    EXPECT_EQ(GetU32(data.data() + 4), c.bigFlag);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Login,
                         ::testing::Values(LoginCase{"demo", "demo1234", 0, 1}, LoginCase{"huairou", "hr123456", 0, 0},
                                           LoginCase{"chaoyang", "cy123456", 0, 0},
                                           LoginCase{"demo", "wrongpass", result::kWrongPassword, 0},
                                           LoginCase{"nobody", "demo1234", result::kUnknownUser, 0},
                                           LoginCase{"haidian", "hd123456", result::kDisabledUser, 0}));

TEST_F(Handler, ReplyEchoesSeqAndTheCredentialBlockVerbatim) {
  const auto frame = BuildRequestFrame("demo", "demo1234", pelmark::CMD_SHORT_RECORDS, 0xABCDEF01, {});
  const auto out = handler.Handle(frame.data(), static_cast<int>(frame.size()));
  ASSERT_EQ(out.disposition, Disposition::kAnswered);
  const auto reply = testing::ParseFrame(out.reply);
  EXPECT_EQ(reply.seq, 0xABCDEF01u);
  EXPECT_EQ(reply.cmd, pelmark::CMD_SHORT_RECORDS);
  // The first 32 payload bytes must equal the request's bytes from offset 18 onward, which is the
  // credential block the request carries right after its header.
  EXPECT_TRUE(std::equal(reply.payload.begin(), reply.payload.begin() + 32, frame.begin() + 18));
}

// The first login records a login time. The second login, 100 seconds later, reports that earlier
// time in the word at offset 16 of its data.
TEST_F(Handler, LoginReportsUserLimitAndPreviousLoginTime) {
  ASSERT_TRUE(Demo(pelmark::CMD_LOGIN, testing::RawLinkClient::LoginData()));
  now += 100;
  const auto r = Demo(pelmark::CMD_LOGIN, testing::RawLinkClient::LoginData());
  const auto data = r->Data();
  EXPECT_EQ(GetU32(data.data() + 8), 10u);  // sub-users allowed
  EXPECT_EQ(GetU32(data.data() + 12), 3u);  // sub-users held
  EXPECT_EQ(GetU32(data.data() + 16), static_cast<uint32_t>(now - 100));
}

TEST_F(Handler, RequestsWithCredentialsThatDoNotMatchGetNoAnswer) {
  // A wrong password and an unknown user both leave the reply empty. Only the disposition tells
  // them apart from a malformed frame.
  for (auto [user, password] : {std::pair{"demo", "wrongpass"}, std::pair{"nobody", "demo1234"}}) {
    EXPECT_FALSE(Call(user, password, pelmark::CMD_GPRS_BASE_INFO, {}));
    EXPECT_EQ(last.disposition, Disposition::kBadCredentials);
  }
}

TEST_F(Handler, RefuseLoginFaultRefusesEveryLogin) {
  // The third constructor argument makes the handler answer every login with that result code,
  // here 7, whatever the credentials are.
  RequestHandler refusing(fleet, [this] { return now; }, 7);
  const auto frame = BuildRequestFrame("demo", "demo1234", pelmark::CMD_LOGIN, 5, testing::RawLinkClient::LoginData());
  const auto out = refusing.Handle(frame.data(), static_cast<int>(frame.size()));
  EXPECT_EQ(testing::ParseFrame(out.reply).result, 7);
}

TEST_F(Handler, MalformedFramesGetNoAnswer) {
  const auto good = BuildRequestFrame("demo", "demo1234", pelmark::CMD_GPRS_BASE_INFO, 9, {});
  struct Case {
    const char* what;
    std::vector<uint8_t> frame;
  };
  // One byte more than the length field declares is enough for the handler to drop the frame.
  auto lengthMismatch = good;
  lengthMismatch.push_back(0);
  std::vector<Case> cases = {
      {"cut inside the credential block", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"length field does not match", lengthMismatch},
      {"user name of 3 characters", BuildRequestFrame("dem", "demo1234", 0x2002, 9, {})},
      {"password of 16 characters cut to 15", BuildRequestFrame("demo", "demo1234demo1234", 0x2002, 9, {})},
      {"directory command on the data port", BuildRequestFrame("demo", "demo1234", 0xFFFF, 9, {})},
  };
  for (const auto& c : cases) {
    const auto out = handler.Handle(c.frame.data(), static_cast<int>(c.frame.size()));
    EXPECT_TRUE(out.reply.empty()) << c.what;
  }
  EXPECT_TRUE(handler.Handle(nullptr, 0).reply.empty());
}

TEST_F(Handler, UnknownCommandIsRefused) {
  const auto r = Demo(0x3333, {});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->result, result::kUnknownCommand);
}

// --- tables -------------------------------------------------------------

std::vector<uint8_t> StampsOf(const std::vector<uint8_t>& data, int recordSize, int stampAt) {
  std::vector<uint8_t> stamps;
  for (size_t at = 4; at + recordSize <= data.size(); at += recordSize)
    stamps.insert(stamps.end(), data.begin() + at + stampAt, data.begin() + at + stampAt + 4);
  return stamps;
}

TEST_F(Handler, DeviceTableFullListThenUpdatesOnlyForChanges) {
  const auto full = Demo(pelmark::CMD_GPRS_BASE_INFO, {});
  ASSERT_TRUE(full);
  auto data = full->Data();
  EXPECT_EQ(GetU32(data.data()), 1u);
  // The demo account owns 36 devices, and each is sent as a 208-byte record after the 4-byte flag.
  EXPECT_EQ((data.size() - 4) / 208, 36u);
  const auto stamps = StampsOf(data, 208, 204);

  // When the stamps sent back match the table, the reply is a flag of 0 with no records.
  const auto same = Demo(pelmark::CMD_GPRS_BASE_INFO, stamps);
  EXPECT_EQ(same->Data(), std::vector<uint8_t>({0, 0, 0, 0}));  // an empty update

  // Changing one device's weight changes its stamp, so the next poll returns only that device's
  // record. The record holds the instrument id at its start and the weight at offset 56.
  auto device = fleet.devices.OwnedBy(Get("demo").id)[5];
  device.weight = 1234;
  fleet.devices.Update(device);
  const auto update = Demo(pelmark::CMD_GPRS_BASE_INFO, stamps);
  data = update->Data();
  EXPECT_EQ(GetU32(data.data()), 0u);
  ASSERT_EQ(data.size(), 4u + 208u);
  EXPECT_TRUE(std::equal(device.instrumentId.begin(), device.instrumentId.end(), data.begin() + 4));
  EXPECT_EQ(GetU32(data.data() + 4 + 56), 1234u);

  // If the client sends one stamp fewer than there are devices, the handler falls back to a full
  // list (flag 1) instead of an update.
  auto fewer = stamps;
  fewer.resize(fewer.size() - 4);
  EXPECT_EQ(GetU32(Demo(pelmark::CMD_GPRS_BASE_INFO, fewer)->Data().data()), 1u);
  // A 3-byte stamp list is refused with kBadLength instead of being read as a partial stamp.
  EXPECT_EQ(Demo(pelmark::CMD_GPRS_BASE_INFO, {1, 2, 3})->result, result::kBadLength);
}

TEST_F(Handler, EachAccountSeesItsOwnDevices) {
  struct Case {
    const char* user;
    const char* password;
    size_t devices;
  };
  for (const auto& c : {Case{"demo", "demo1234", 36}, Case{"huairou", "hr123456", 4}, Case{"chaoyang", "cy123456", 8}}) {
    const auto r = Call(c.user, c.password, pelmark::CMD_GPRS_BASE_INFO, {});
    ASSERT_TRUE(r) << c.user;
    EXPECT_EQ((r->Data().size() - 4) / 208, c.devices) << c.user;
  }
}

// The user table uses 72-byte records with the stamp at offset 68, and the first record is the
// sub-user "chaoyang". Ordinary accounts get kNotBigUser instead of a table.
TEST_F(Handler, UserTableForBigUsersOnly) {
  const auto r = Demo(pelmark::CMD_USER_BASE_INFO, {});
  ASSERT_TRUE(r);
  const auto data = r->Data();
  EXPECT_EQ(GetU32(data.data()), 1u);
  ASSERT_EQ((data.size() - 4) / 72, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data() + 4)), "chaoyang");
  const auto stamps = StampsOf(data, 72, 68);
  EXPECT_EQ(Demo(pelmark::CMD_USER_BASE_INFO, stamps)->Data().size(), 4u);

  EXPECT_EQ(Call("huairou", "hr123456", pelmark::CMD_USER_BASE_INFO, {})->result, result::kNotBigUser);
}

// --- records ------------------------------------------------------------

TEST_F(Handler, RecordsAreHandedOutUntilAcknowledged) {
  const auto first = Demo(pelmark::CMD_SHORT_RECORDS, {});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Data().size(), 36u * 20u);
  EXPECT_EQ(Demo(pelmark::CMD_SHORT_RECORDS, {})->Data(), first->Data());  // not acknowledged: again

  // An acknowledgement gets no reply frame. Its outcome can be seen only through the disposition
  // kAcknowledged.
  EXPECT_FALSE(Demo(pelmark::CMD_SHORT_RECORDS_ACK, {}));  // no reply to an acknowledgement
  EXPECT_EQ(last.disposition, Disposition::kAcknowledged);
  const auto empty = Demo(pelmark::CMD_SHORT_RECORDS, {});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->result, 0);
  EXPECT_EQ(empty->payload.size(), 32u);  // the credential echo alone

  // Another account still gets the records of its devices.
  EXPECT_EQ(Call("chaoyang", "cy123456", pelmark::CMD_SHORT_RECORDS, {})->Data().size(), 8u * 20u);
  // Long records are 256 bytes per device. They are tracked apart from short ones, so
  // acknowledging short records leaves all 36 long ones pending.
  EXPECT_EQ(Demo(pelmark::CMD_LONG_RECORDS, {})->Data().size(), 36u * 256u);
}

// Acknowledgements are stored in the fleet, not in the handler. A new handler over the same fleet
// therefore returns only the 32-byte credential echo.
TEST_F(Handler, AcknowledgementsSurviveANewHandler) {
  Demo(pelmark::CMD_LONG_RECORDS, {});
  Demo(pelmark::CMD_LONG_RECORDS_ACK, {});
  RequestHandler fresh(fleet, [this] { return now; });
  const auto frame = BuildRequestFrame("demo", "demo1234", pelmark::CMD_LONG_RECORDS, 77, {});
  EXPECT_EQ(testing::ParseFrame(fresh.Handle(frame.data(), static_cast<int>(frame.size())).reply).payload.size(), 32u);
}

}  // namespace
}  // namespace sandrel
