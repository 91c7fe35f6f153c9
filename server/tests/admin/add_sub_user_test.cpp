// add-sub-user.
#include "admin/admin_fixture.h"

namespace sandrel {
namespace {

using testing::AdminTest;

TEST_F(AdminTest, SubUsersStopAtTheBigUsersLimit) {
  MakeSmallWorld();
  ASSERT_EQ(Run({"add-sub-user", "site2", "--parent", "bigco"}), 0) << err_.str();
  EXPECT_EQ(Run({"add-sub-user", "site3", "--parent", "bigco"}), 1);
  EXPECT_NE(err_.str().find("has all its 2 sub-users"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace sandrel
