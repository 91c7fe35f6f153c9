// "sandrel-dataserver admin" on a database file: accounts, passwords, tanks
// and a sub-user's tanks, and the refusals that keep the database to what
// the link's records can carry.
#include "admin_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "admin_text.h"
#include "fleet.h"
#include "server_process.h"

namespace sandrel {
namespace {

class AdminTest : public ::testing::Test {
 protected:
  std::string dir_ = testing::MakeTempDir("admin");
  std::string db_ = dir_ + "/server.db";
  std::optional<std::string> password_ = "secret12";
  std::ostringstream out_;
  std::ostringstream err_;

  void TearDown() override { std::filesystem::remove_all(dir_); }

  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), {"--db", db_});
    AdminIo io{out_, err_, [this] { return password_; }};
    return RunAdminCommand(args, io);
  }

  // A big user "bigco" with two tanks and a sub-user "site1".
  void MakeSmallWorld() {
    ASSERT_EQ(Run({"add-user", "bigco", "--kind", "big", "--limit", "2", "--company", "北京砂浆"}), 0) << err_.str();
    ASSERT_EQ(Run({"add-sub-user", "site1", "--parent", "bigco", "--contact", "李工"}), 0) << err_.str();
    ASSERT_EQ(Run({"add-device", "--owner", "bigco", "--instrument", "86 10 00 00 00 00 00 01", "--tank", "T-01",
                   "--capacity", "30000", "--alarm", "5000", "--latitude", "39.9", "--longitude", "116.4"}),
              0)
        << err_.str();
    ASSERT_EQ(Run({"add-device", "--owner=bigco", "--instrument=8610000000000002", "--tank=T-02", "--site=望京"}), 0)
        << err_.str();
  }
};

TEST_F(AdminTest, SetsUpAccountsAndTanksThatTheServerAccepts) {
  MakeSmallWorld();
  ASSERT_EQ(Run({"assign", "site1", "86 10 00 00 00 00 00 02"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "site1 sees 1 tanks\n");

  Fleet fleet(db_);
  Account big;
  EXPECT_EQ(fleet.accounts.Check("bigco", "secret12", &big), CredentialCheck::kAccepted);
  EXPECT_EQ(big.kind, AccountKind::kBig);
  EXPECT_EQ(big.userLimit, 2u);
  const auto sub = fleet.accounts.FindByName("site1");
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->parentId, big.id);
  EXPECT_EQ(sub->company, "北京砂浆");  // the big user's company
  const auto seen = fleet.devices.VisibleTo(*sub);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].tankNo, "T-02");
  EXPECT_EQ(seen[0].site, "望京");
  const auto first = fleet.devices.FindByInstrument(*ParseInstrumentId("8610000000000001"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->capacity, 30000u);
  EXPECT_EQ(first->alarmWeight, 5000);
  EXPECT_FLOAT_EQ(first->latitude, 39.9f);
}

TEST_F(AdminTest, ListsUsersAndTanks) {
  MakeSmallWorld();
  ASSERT_EQ(Run({"list-users"}), 0);
  EXPECT_EQ(out_.str(),
            "NAME\tKIND\tBIG USER\tSUB-USERS\tTANKS\tCOMPANY\tCONTACT\tPHONE\tSTATE\n"
            "bigco\tbig\t-\t1/2\t2\t北京砂浆\t\t\tenabled\n"
            "site1\tsub\tbigco\t-\t0\t北京砂浆\t李工\t\tenabled\n");
  ASSERT_EQ(Run({"list-devices", "--owner", "bigco"}), 0);
  EXPECT_NE(out_.str().find("86 10 00 00 00 00 00 01\tT-01\tbigco\t"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("86 10 00 00 00 00 00 02\tT-02\tbigco\t"), std::string::npos) << out_.str();
  ASSERT_EQ(Run({"list-devices", "--owner", "site1"}), 0);
  const std::string listed = out_.str();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 1);  // the header: nothing assigned
}

TEST_F(AdminTest, SetPasswordReplacesTheOldOne) {
  MakeSmallWorld();
  password_ = "neuesPw9";
  ASSERT_EQ(Run({"set-password", "site1"}), 0) << err_.str();
  Fleet fleet(db_);
  EXPECT_EQ(fleet.accounts.Check("site1", "neuesPw9", nullptr), CredentialCheck::kAccepted);
  EXPECT_EQ(fleet.accounts.Check("site1", "secret12", nullptr), CredentialCheck::kWrongPassword);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class AdminRefusal : public AdminTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AdminRefusal, NamesTheReasonAndChangesNothing) {
  MakeSmallWorld();
  const std::string before = [this] {
    Run({"list-users"});
    std::string users = out_.str();
    Run({"list-devices"});
    return users + out_.str();
  }();
  EXPECT_EQ(Run(GetParam().args), GetParam().exitCode);
  EXPECT_NE(err_.str().find(GetParam().reason), std::string::npos) << err_.str();
  Run({"list-users"});
  std::string after = out_.str();
  Run({"list-devices"});
  EXPECT_EQ(after + out_.str(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdminRefusal,
    ::testing::Values(
        RefusalCase{"UnknownCommand", {"add-tank"}, 2, "unknown command: add-tank"},
        RefusalCase{"UnknownOption", {"list-users", "--all", "yes"}, 2, "unknown option --all"},
        RefusalCase{"MissingRequiredOption", {"add-device", "--owner", "bigco", "--tank", "X"}, 2,
                    "--instrument is required"},
        RefusalCase{"ShortName", {"add-user", "abc", "--kind", "big"}, 1, "4 to 15 bytes"},
        RefusalCase{"LongChineseName", {"add-user", "北京砂浆监控中心", "--kind", "ordinary"}, 1, "it has 16"},
        RefusalCase{"NameTaken", {"add-user", "site1", "--kind", "ordinary"}, 1, "exists already"},
        RefusalCase{"SubUserKind", {"add-user", "other", "--kind", "sub"}, 1, "add-sub-user"},
        RefusalCase{"ParentNotBig", {"add-sub-user", "other", "--parent", "site1"}, 1, "no big user"},
        RefusalCase{"LimitIsForBigUsersOnly", {"add-sub-user", "site2", "--parent", "bigco", "--limit", "1"}, 2,
                    "unknown option --limit"},
        RefusalCase{"TankOfASubUser",
                    {"add-device", "--owner", "site1", "--instrument", "8610000000000009", "--tank", "T-9"}, 1,
                    "is a sub-user"},
        RefusalCase{"InstrumentTaken",
                    {"add-device", "--owner", "bigco", "--instrument", "8610000000000001", "--tank", "T-9"}, 1,
                    "is tank T-01 already"},
        RefusalCase{"BadInstrument", {"add-device", "--owner", "bigco", "--instrument", "86 10", "--tank", "T-9"}, 1,
                    "8 bytes in hexadecimal"},
        RefusalCase{"TankNumberTaken",
                    {"add-device", "--owner", "bigco", "--instrument", "8610000000000009", "--tank", "T-01"}, 1,
                    "has a tank T-01 already"},
        RefusalCase{"TankNumberTooLong",
                    {"add-device", "--owner", "bigco", "--instrument", "8610000000000009", "--tank", "一二三四五"}, 1,
                    "--tank takes at most 8 bytes"},
        RefusalCase{"NegativeAlarm",
                    {"add-device", "--owner", "bigco", "--instrument", "8610000000000009", "--tank", "T-9", "--alarm",
                     "-1"},
                    1, "--alarm takes a number from 0 to 10000000"},
        RefusalCase{"AssignForeignTank", {"assign", "site1", "8610000000000077"}, 1, "is no tank of bigco"},
        RefusalCase{"AssignToBigUser", {"assign", "bigco", "8610000000000001"}, 1, "no sub-user"},
        RefusalCase{"UnknownUser", {"set-password", "nobody"}, 1, "no user named 'nobody'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdminTest, PasswordsOfBadLengthOrNoneAreRefused) {
  password_ = "abc";
  EXPECT_EQ(Run({"add-user", "bigco", "--kind", "big"}), 1);
  EXPECT_NE(err_.str().find("the password must have 4 to 15 bytes"), std::string::npos) << err_.str();
  password_ = std::nullopt;
  EXPECT_EQ(Run({"add-user", "bigco", "--kind", "big"}), 1);
  EXPECT_NE(err_.str().find("no password given"), std::string::npos) << err_.str();
  Fleet fleet(db_);
  EXPECT_TRUE(fleet.accounts.All().empty());
}

TEST_F(AdminTest, SubUsersStopAtTheBigUsersLimit) {
  MakeSmallWorld();
  ASSERT_EQ(Run({"add-sub-user", "site2", "--parent", "bigco"}), 0) << err_.str();
  EXPECT_EQ(Run({"add-sub-user", "site3", "--parent", "bigco"}), 1);
  EXPECT_NE(err_.str().find("has all its 2 sub-users"), std::string::npos) << err_.str();
}

TEST_F(AdminTest, OnlyAddUserCreatesADatabase) {
  EXPECT_EQ(Run({"list-users"}), 1);
  EXPECT_NE(err_.str().find("no database"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(db_));
  EXPECT_EQ(Run({"add-user", "plain1", "--kind", "ordinary"}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(db_));
}

TEST(AdminInstrumentId, ReadsBothFormsAndWritesTheSpacedOne) {
  const auto id = ParseInstrumentId("86 10 aa BB cc DD 00 01");
  ASSERT_TRUE(id);
  EXPECT_EQ(FormatInstrumentId(*id), "86 10 AA BB CC DD 00 01");
  EXPECT_EQ(ParseInstrumentId("8610AABBCCDD0001"), id);
  EXPECT_FALSE(ParseInstrumentId("0000000000000000"));
  EXPECT_FALSE(ParseInstrumentId("8610AABBCCDD00"));
  EXPECT_FALSE(ParseInstrumentId("8610AABBCCDD00XY"));
}

}  // namespace
}  // namespace sandrel
