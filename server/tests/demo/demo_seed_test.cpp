#include "demo/demo_seed.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/calendar.h"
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

// The seeded past is the world model run over it: on every day, the weight
// at the day's start minus the weight at its end, plus what trucks brought
// (the samples' rises), is the day's dispensing total; the last sample is
// the weight now. A rise hides the draws of its ten minutes, a few hundred
// kilograms at most.
TEST_F(DemoSeed, ThePastAgreesWithItselfAndWithTheWeightNow) {
  const int64_t today = DayNumber(LocalDateOf(now));
  const int64_t midnights[] = {LocalMidnightOf(DateOfDayNumber(today - 1)), LocalMidnightOf(DateOfDayNumber(today)),
                               now};
  int tanksWithHistory = 0;
  for (const auto& d : fleet.devices.All()) {
    const auto samples = fleet.history.Samples(d.id, now - 9 * 86400, now, 5000);
    const auto totals = fleet.history.Dispensed(d.id, today - 45, 46);
    if (d.weight > 10000000) {  // the faulty instrument: no history
      EXPECT_TRUE(samples.empty());
      continue;
    }
    ++tanksWithHistory;
    ASSERT_FALSE(samples.empty()) << d.tankNo;
    EXPECT_LE(samples.front().time, now - 8 * 86400 + 600) << d.tankNo;
    EXPECT_GE(samples.front().time, now - 8 * 86400) << d.tankNo;
    EXPECT_EQ(samples.back().time, now) << d.tankNo;
    EXPECT_EQ(samples.back().weight, d.weight) << d.tankNo;
    EXPECT_EQ(totals.front(), 0) << d.tankNo << ": 45 days of totals, not 46";

    for (int k = 0; k < 2; ++k) {
      std::vector<int32_t> day;
      for (const auto& s : samples)
        if (s.time >= midnights[k] && s.time <= midnights[k + 1]) day.push_back(s.weight);
      ASSERT_EQ(day.size(), static_cast<size_t>((midnights[k + 1] - midnights[k]) / 600 + 1)) << d.tankNo;
      int64_t rises = 0;
      for (size_t i = 1; i < day.size(); ++i) rises += std::max(0, day[i] - day[i - 1]);
      const int64_t dispensed = totals[static_cast<size_t>(44 + k)];
      const int64_t hidden = dispensed - (day.front() - day.back()) - rises;
      if (rises == 0) {
        EXPECT_EQ(hidden, 0) << d.tankNo << (k == 0 ? " yesterday" : " today");
      } else {
        EXPECT_GE(hidden, 0) << d.tankNo;
        EXPECT_LE(hidden, 1000) << d.tankNo;
      }
    }
  }
  EXPECT_EQ(tanksWithHistory, 39);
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
