/*
 * Tests the fault injector, which drops incoming datagrams and drops, corrupts or duplicates
 * outgoing ones by seeded random draws. PrepareOutgoing returns 0, 1 or 2 for each outgoing
 * datagram and may change its bytes in place, while DropIncoming decides for each received
 * datagram.
 */
#include "net/fault_injector.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

// Records, for each of n rounds, the PrepareOutgoing result, the drop decision and all 16 bytes
// afterwards, so any change in the draw sequence shows up in the comparison.
std::vector<int> Decisions(const FaultOptions& o, int n) {
  FaultInjector f(o);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) {
    std::vector<uint8_t> d(16, 0);
    out.push_back(f.PrepareOutgoing(d));
    out.push_back(f.DropIncoming() ? 1 : 0);
    for (uint8_t b : d) out.push_back(b);
  }
  return out;
}

TEST(FaultInjector, OffByDefault) {
  FaultInjector f(FaultOptions{});
  for (int i = 0; i < 1000; ++i) {
    std::vector<uint8_t> d(8, 0);
    EXPECT_FALSE(f.DropIncoming());
    EXPECT_EQ(f.PrepareOutgoing(d), 1);
    EXPECT_EQ(d, std::vector<uint8_t>(8, 0));
  }
}

TEST(FaultInjector, SameSeedSameDecisionsOtherSeedOthers) {
  FaultOptions o;
  o.dropRate = 0.2;
  o.corruptRate = 0.2;
  o.duplicateRate = 0.2;
  o.seed = 42;
  EXPECT_EQ(Decisions(o, 300), Decisions(o, 300));
  FaultOptions other = o;
  other.seed = 43;
  EXPECT_NE(Decisions(o, 300), Decisions(other, 300));
}

TEST(FaultInjector, RatesOfOneAlwaysApply) {
  FaultOptions o;
  o.dropRate = 1;
  FaultInjector drop(o);
  std::vector<uint8_t> d(4, 0);
  EXPECT_TRUE(drop.DropIncoming());
  EXPECT_EQ(drop.PrepareOutgoing(d), 0);

  FaultOptions c;
  c.corruptRate = 1;
  c.duplicateRate = 1;
  FaultInjector corrupt(c);
  std::vector<uint8_t> e(4, 0);
  EXPECT_EQ(corrupt.PrepareOutgoing(e), 2);
  EXPECT_NE(e, std::vector<uint8_t>(4, 0));
}

// At rate 0.1 over 20000 draws the expected count is 2000, and the bounds allow 400 either way.
TEST(FaultInjector, DropShareFollowsTheRate) {
  FaultOptions o;
  o.dropRate = 0.1;
  FaultInjector f(o);
  int dropped = 0;
  for (int i = 0; i < 20000; ++i) dropped += f.DropIncoming() ? 1 : 0;
  EXPECT_GT(dropped, 1600);
  EXPECT_LT(dropped, 2400);
}

}  // namespace
}  // namespace sandrel
