// The real library logs in to the real server and fills its tables.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "link/link_api.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"

namespace sandrel::testing {
namespace {

using pelmark::GetU32;

class LinkSession : public LinkWithServer {};

struct AccountCase {
  const char* user;
  const char* password;
  int bigUser;
  int devices;
  int users;
};
void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.user; }

class LinkLogin : public LinkWithServer, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(LinkLogin, LogsInAndFillsItsTables) {
  const auto& c = GetParam();
  StartServer();
  LogIn(c.user, c.password);
  EXPECT_EQ(api->LoginResult(), 0);
  EXPECT_EQ(api->IsBigUser(), c.bigUser);
  ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoOk() == 1; }));
  EXPECT_EQ(api->GprsBaseInfoNum(), c.devices);
  if (c.bigUser) {
    ASSERT_TRUE(WaitFor([&] { return api->UserBaseInfoOk() == 1; }));
    EXPECT_EQ(api->UserBaseInfoNum(), c.users);
    unsigned char user[72];
    ASSERT_EQ(api->UserBaseInfoByName("haidian", user), 1);
    int32_t limit[2] = {};
    ASSERT_EQ(api->GetLoginedUserLimit(limit), 1);
    EXPECT_EQ(limit[0], 10);
    EXPECT_EQ(limit[1], 3);
  }
  unsigned char device[208];
  ASSERT_EQ(api->GprsBaseInfoByIndex(1, device), 1);
  EXPECT_EQ(device[0], 0x86);  // the demo world's instrument IDs
  unsigned char again[208];
  ASSERT_EQ(api->GprsBaseInfoByGprs(device, again), 1);
  EXPECT_EQ(std::memcmp(device, again, 208), 0);
}

INSTANTIATE_TEST_SUITE_P(Accounts, LinkLogin,
                         ::testing::Values(AccountCase{"demo", "demo1234", 1, 36, 3},
                                           AccountCase{"huairou", "hr123456", 0, 4, 0}),
                         [](const auto& info) { return std::string(info.param.user); });

// A server set up with the admin commands instead of the demo world: the
// big user logs in and sees its tank and its sub-user.
TEST_F(LinkSession, AccountsAndTanksMadeWithAdminServeALogin) {
  const std::string admin = std::string(SANDREL_SERVER_BINARY) + " admin --db '" + dir + "/fleet.db' ";
  for (const std::string& command :
       {"printf 'plant123\\n' | " + admin + "add-user plant1 --kind big",
        admin + "add-device --owner plant1 --instrument 8610000000000001 --tank A-1 --capacity 30000 --weight 20000",
        "printf 'site1234\\n' | " + admin + "add-sub-user site1 --parent plant1",
        admin + "assign site1 8610000000000001"}) {
    ASSERT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;
  }
  StartServer();  // --seed-demo leaves a database that holds accounts alone
  LogIn("plant1", "plant123");
  EXPECT_EQ(api->IsBigUser(), 1);
  ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoOk() == 1; }));
  EXPECT_EQ(api->GprsBaseInfoNum(), 1);
  ASSERT_TRUE(WaitFor([&] { return api->UserBaseInfoOk() == 1; }));
  EXPECT_EQ(api->UserBaseInfoNum(), 1);
  unsigned char user[72];
  EXPECT_EQ(api->UserBaseInfoByName("site1", user), 1);
}

TEST_F(LinkSession, WrongPasswordReadsLoginResult3) {
  StartServer();
  unsigned char address[4] = {127, 0, 0, 1};
  ASSERT_EQ(api->Start("demo", "notmine1", "QuarnelTest", address, server->DataPort()), 1);
  ASSERT_TRUE(WaitFor([&] { return api->LoginResult() == 3; }));
  EXPECT_EQ(api->IsLogin(), 0);
}

TEST_F(LinkSession, RefusedLoginCarriesTheServersCode) {
  StartServer({"--refuse-login", "2"});
  unsigned char address[4] = {127, 0, 0, 1};
  ASSERT_EQ(api->Start("demo", "demo1234", "QuarnelTest", address, server->DataPort()), 1);
  ASSERT_TRUE(WaitFor([&] { return api->LoginResult() == 2; }));
  EXPECT_EQ(api->IsLogin(), 0);
}

TEST_F(LinkSession, TableFollowsAChangeOnTheServer) {
  // An hour of the demo world a second: its sites draw a few tonnes a day.
  StartServer({"--simulate", "--simulation-interval-ms", "200", "--seed", "3", "--time-scale", "3600"});
  LogIn("demo", "demo1234");
  ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoOk() == 1; }));
  auto weights = [&] {
    std::vector<int32_t> w;
    unsigned char d[208];
    for (int slot = 1; slot <= api->GprsBaseInfoNum(); ++slot)
      if (api->GprsBaseInfoByIndex(slot, d) == 1) w.push_back(static_cast<int32_t>(GetU32(d + 56)));
    return w;
  };
  const auto before = weights();
  ASSERT_EQ(before.size(), 36u);
  EXPECT_TRUE(WaitFor([&] { return weights() != before; })) << "the simulation's draws never reached the client";
  EXPECT_EQ(api->GprsBaseInfoNum(), 36);  // updates replace in place
}

TEST_F(LinkSession, RecordsAreArchivedAndAcknowledged) {
  StartServer();
  LogIn("huairou", "hr123456");
  // The library saves its archives every 3 s; the server marks what it acknowledged.
  auto delivered = [&] {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir + "/fleet.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return 0;
    }
    sqlite3_stmt* s = nullptr;
    int n = 0;
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) FROM deliveries d JOIN accounts a ON a.id = d.account_id "
                           "WHERE a.name = 'huairou'",
                           -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
  };
  ASSERT_TRUE(WaitFor([&] { return delivered() == 8; })) << delivered();  // 4 short and 4 long records
  unsigned char device[208];
  ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoByIndex(1, device) == 1; }));
  ASSERT_TRUE(WaitFor([&] {
    std::ifstream in(dir + "/huairou.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The short-record archive's first entry holds a record of one of the user's tanks.
    return bytes.size() > 56 && bytes[36] == static_cast<char>(0x86);
  }));
}

TEST_F(LinkSession, DirectoryLookupIsAnsweredAndCached) {
  // The library asks port 8089 of PELMARK_DIRECTORY_HOST: a loopback address
  // of this process's own keeps parallel tests apart.
  const unsigned pid = static_cast<unsigned>(getpid());
  bindAddress = "127." + std::to_string(1 + pid % 200) + "." + std::to_string((pid / 200) % 250) + ".9";
  StartServer({"--directory", "--directory-port", "8089"});
  setenv("PELMARK_DIRECTORY_HOST", bindAddress.c_str(), 1);
  uint32_t address = 0;
  ASSERT_EQ(api->GetServerIp("demo", &address), 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&address);
  EXPECT_EQ(std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
                std::to_string(bytes[3]),
            bindAddress);
  EXPECT_TRUE(std::filesystem::exists(dir + "/user_ip.bin"));

  server->Stop();
  uint32_t cached = 0;
  ASSERT_EQ(api->GetServerIp("demo", &cached), 1);  // from user_ip.bin after the silent wait
  EXPECT_EQ(cached, address);
  uint32_t unknown = 12345;
  EXPECT_EQ(api->GetServerIp("nobody1", &unknown), 0);
  EXPECT_EQ(unknown, 12345u);
  unsetenv("PELMARK_DIRECTORY_HOST");
}

}  // namespace
}  // namespace sandrel::testing
