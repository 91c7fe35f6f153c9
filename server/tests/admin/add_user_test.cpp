// add-user: its passwords, and the database it creates.
#include <filesystem>

#include "admin/admin_fixture.h"
#include "store/fleet.h"

namespace sandrel {
namespace {

using testing::AdminTest;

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

TEST_F(AdminTest, OnlyAddUserCreatesADatabase) {
  EXPECT_EQ(Run({"list-users"}), 1);
  EXPECT_NE(err_.str().find("no database"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(db_));
  EXPECT_EQ(Run({"add-user", "plain1", "--kind", "ordinary"}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(db_));
}

}  // namespace
}  // namespace sandrel
