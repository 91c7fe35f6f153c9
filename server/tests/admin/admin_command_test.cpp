// "sandrel-dataserver admin" on a database file: accounts, passwords, tanks
// and a sub-user's tanks that a server accepts.
#include "admin/admin_fixture.h"
#include "admin/admin_text.h"
#include "store/fleet.h"

namespace sandrel {
namespace {

using testing::AdminTest;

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

}  // namespace
}  // namespace sandrel
