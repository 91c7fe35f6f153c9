#include "demo/demo_seed.h"

#include <gtest/gtest.h>

#include "demo_world.h"
#include "protocol/gbk_text.h"
#include "wire/wire_records.h"

namespace sandrel {
namespace {

class DemoSeed : public testing::DemoWorld {};

TEST_F(DemoSeed, AccountsAsPromised) {
  const auto demo = Get("demo");
  EXPECT_EQ(demo.kind, AccountKind::kBig);
  EXPECT_EQ(fleet.accounts.Check("demo", "demo1234", nullptr), CredentialCheck::kAccepted);
  EXPECT_EQ(fleet.accounts.SubUsers(demo.id).size(), 3u);
  EXPECT_EQ(Get("huairou").kind, AccountKind::kOrdinary);
}

TEST_F(DemoSeed, TanksAroundBeijingWithLowAndFaultyReadings) {
  const auto all = fleet.devices.All();
  EXPECT_GE(all.size(), 36u);
  EXPECT_LE(all.size(), 44u);
  int low = 0, faulty = 0;
  for (const auto& d : all) {
    EXPECT_GT(d.longitude, 115.5f);
    EXPECT_LT(d.longitude, 117.5f);
    EXPECT_GT(d.latitude, 39.4f);
    EXPECT_LT(d.latitude, 41.1f);
    EXPECT_GE(d.capacity, 20000u);
    EXPECT_LE(d.capacity, 50000u);
    EXPECT_GT(d.alarmWeight, 0);
    if (d.weight > 10000000) ++faulty;
    else if (d.weight <= d.alarmWeight) ++low;
  }
  EXPECT_EQ(faulty, 1);
  EXPECT_GE(low, 2);
}

// The id list a record fetch uses names the devices the device table shows,
// in the same order, for owners and for sub-users alike.
TEST_F(DemoSeed, VisibleIdsAreThoseOfTheVisibleDevices) {
  for (const char* name : {"demo", "chaoyang", "huairou"}) {
    const Account account = Get(name);
    std::vector<int64_t> expected;
    for (const auto& d : fleet.devices.VisibleTo(account)) expected.push_back(d.id);
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_EQ(fleet.devices.VisibleIdsOf(account), expected) << name;
  }
}

TEST_F(DemoSeed, EveryTextFitsItsFieldInGbk) {
  for (const auto& d : fleet.devices.All()) {
    for (auto [text, width] : {std::pair{d.company, 32}, {d.site, 32}, {d.address, 32}, {d.tankNo, 8},
                               {d.description, 32}, {d.phone, 16}, {d.mortarType, 8}}) {
      const auto gbk = pelmark::Utf8ToGbk(text);
      ASSERT_TRUE(gbk) << text;
      EXPECT_LE(gbk->size(), static_cast<size_t>(width)) << text;
    }
  }
}

TEST(DemoSeedDeterminism, SameSeedSameWorld) {
  auto world = [](uint64_t seed) {
    Fleet fleet(":memory:");
    SeedDemo(fleet, seed, testing::FixedNow());
    std::vector<uint8_t> bytes;
    for (const auto& d : fleet.devices.All()) {
      std::vector<uint8_t> r(208);
      EncodeGprsBaseInfo(d, r.data());
      bytes.insert(bytes.end(), r.begin(), r.begin() + 200);  // without the stamps
    }
    return bytes;
  };
  EXPECT_EQ(world(4), world(4));
  EXPECT_NE(world(4), world(5));
}

}  // namespace
}  // namespace sandrel
