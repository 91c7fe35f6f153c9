// What the server stores survives a restart; the device limit holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include "codec/commands.h"
#include "commands/request_handler.h"
#include "demo/demo_seed.h"
#include "raw_link_client.h"
#include "server_process.h"
#include "store/device_store.h"
#include "store/fleet.h"

namespace sandrel {
namespace {

// Each test gets a database path inside a fresh temporary directory, so no file is shared between
// tests.
class Storage : public ::testing::Test {
 protected:
  void SetUp() override { path = testing::MakeTempDir("sandrel-storage") + "/fleet.db"; }
  std::string path;
};

// The inner scope destroys the handler and the fleet before the same file is opened again.
TEST_F(Storage, ChangesSurviveReopening) {
  {
    Fleet fleet(path);
    ASSERT_TRUE(SeedDemo(fleet, 3, 1781512800));
    RequestHandler handler(fleet, [] { return int64_t{1781512800}; });
    // The new password travels as a 16-byte field, "secret9" padded with zero bytes.
    const auto frame = testing::BuildRequestFrame("demo", "demo1234", pelmark::CMD_SET_PASSWORD, 5,
                                                  {'s', 'e', 'c', 'r', 'e', 't', '9', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // A result of 0 in the parsed reply is what the test takes as success.
    ASSERT_EQ(testing::ParseFrame(handler.Handle(frame.data(), static_cast<int>(frame.size())).reply).result, 0);
  }
  Fleet reopened(path);
  Account a;
  EXPECT_EQ(reopened.accounts.Check("demo", "secret9", &a), CredentialCheck::kAccepted);
  EXPECT_EQ(reopened.accounts.Check("demo", "demo1234", nullptr), CredentialCheck::kWrongPassword);
  EXPECT_EQ(reopened.devices.All().size(), 40u);
  EXPECT_FALSE(SeedDemo(reopened, 3, 1781512800));  // a filled database is never seeded again
}

TEST_F(Storage, PasswordsAreNotStoredInClear) {
  Fleet fleet(path);
  SeedDemo(fleet, 3, 1781512800);
  // instr finds the plain password as a substring of either the hash or the salt column; a count
  // of 0 means it appears in neither.
  auto s = fleet.db.Prepare("SELECT COUNT(*) FROM accounts WHERE instr(password_hash, 'demo1234') > 0 OR "
                            "instr(password_salt, 'demo1234') > 0");
  s.Step();
  EXPECT_EQ(s.Int(0), 0);
}

TEST_F(Storage, AnAccountHoldsAtMost629Devices) {
  Fleet fleet(":memory:");
  Account owner;
  owner.name = "bigowner";
  owner.kind = AccountKind::kBig;
  fleet.accounts.Create(owner, "pw123456");
  // All the adds run in one transaction, and the refused extra device still leaves it able to
  // commit.
  Transaction tx(fleet.db);
  for (int i = 0; i < kMaxDevicesPerAccount; ++i) {
    Device d;
    d.ownerId = owner.id;
    // The last two bytes carry i, so every one of the devices gets a distinct instrument id.
    d.instrumentId = {1, 2, 3, 4, 5, 6, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
    fleet.devices.Add(d);
  }
  Device extra;
  extra.ownerId = owner.id;
  extra.instrumentId = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_THROW(fleet.devices.Add(extra), DeviceLimitReached);
  tx.Commit();

  // The full list of 629 devices fits in one frame.
  RequestHandler handler(fleet, [] { return int64_t{0}; });
  const auto frame = testing::BuildRequestFrame("bigowner", "pw123456", pelmark::CMD_GPRS_BASE_INFO, 5, {});
  const auto out = handler.Handle(frame.data(), static_cast<int>(frame.size()));
  ASSERT_EQ(out.result, 0);
  // For 629 devices: 20 + 36 + 629 × 208 = 130,888 bytes.
  EXPECT_EQ(out.reply.size(), 20u + 36u + 629u * 208u);
  EXPECT_LE(out.reply.size(), static_cast<size_t>(pelmark::kMaxFrameSize));
}

TEST_F(Storage, UnreadableDatabaseFileIsReportedNotCrashed) {
  // The directory does not exist, so the file cannot be created.
  EXPECT_THROW(Fleet("/nonexistent-dir/x/fleet.db"), DatabaseError);
  const std::string garbage = path + ".garbage";
  FILE* f = fopen(garbage.c_str(), "wb");
  fputs("this is not a database file, just some text that is long enough to matter................", f);
  fclose(f);
  // The braces make a temporary; `Fleet(garbage)` would instead declare a variable named garbage.
  EXPECT_THROW(Fleet{garbage}, DatabaseError);
}

}  // namespace
}  // namespace sandrel
