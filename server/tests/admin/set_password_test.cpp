// set-password.
#include "admin/admin_fixture.h"
#include "store/fleet.h"

namespace sandrel {
namespace {

using testing::AdminTest;

TEST_F(AdminTest, SetPasswordReplacesTheOldOne) {
  MakeSmallWorld();
  password_ = "neuesPw9";
  ASSERT_EQ(Run({"set-password", "site1"}), 0) << err_.str();
  Fleet fleet(db_);
  EXPECT_EQ(fleet.accounts.Check("site1", "neuesPw9", nullptr), CredentialCheck::kAccepted);
  EXPECT_EQ(fleet.accounts.Check("site1", "secret12", nullptr), CredentialCheck::kWrongPassword);
}

}  // namespace
}  // namespace sandrel
