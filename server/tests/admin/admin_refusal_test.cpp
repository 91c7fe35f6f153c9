// The refusals of the admin commands: each names its reason and changes
// nothing, which keeps the database to what the link's records can carry.
#include <ostream>

#include "admin/admin_fixture.h"

namespace sandrel {
namespace {

using testing::AdminTest;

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

}  // namespace
}  // namespace sandrel
