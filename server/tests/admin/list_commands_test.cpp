// list-users and list-devices.
#include <algorithm>

#include "admin/admin_fixture.h"

namespace sandrel {
namespace {

using testing::AdminTest;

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

}  // namespace
}  // namespace sandrel
