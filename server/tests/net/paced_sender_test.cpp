/*
 * Tests the sender that splits each frame into chunks of at most 512 bytes and releases them 5 ms
 * apart, with a queue per receiver. Enqueue takes a receiver, the bytes, the current time and an
 * optional delay. TakeDue(now) hands back the chunks due by then, and NextDue gives the earliest
 * pending time, or nothing once the queues are empty.
 */
#include "net/paced_sender.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

const Endpoint kA{{127, 0, 0, 1}, 4000};
const Endpoint kB{{127, 0, 0, 1}, 4001};

std::vector<uint8_t> Bytes(size_t n, uint8_t fill = 1) { return std::vector<uint8_t>(n, fill); }

TEST(PacedSender, SplitsIntoChunksOfAtMost512Bytes5MsApart) {
  PacedSender s;
  // 1100 bytes become 512 + 512 + 76, due at 100, 105 and 110. At 104 nothing is due yet.
  s.Enqueue(kA, Bytes(1100), 100);
  auto first = s.TakeDue(100);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].bytes.size(), 512u);
  EXPECT_TRUE(s.TakeDue(104).empty());
  auto second = s.TakeDue(105);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].bytes.size(), 512u);
  auto third = s.TakeDue(110);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].bytes.size(), 76u);
  EXPECT_FALSE(s.NextDue());
}

// kA's second frame waits behind both chunks of its first, at 0 and 5, so it goes at 10. kB's
// frame is due at 0 together with kA's first chunk, which makes two at time 0.
TEST(PacedSender, FramesToOneReceiverQueueBehindEachOther) {
  PacedSender s;
  s.Enqueue(kA, Bytes(600, 1), 0);  // chunks at 0 and 5
  s.Enqueue(kA, Bytes(10, 2), 0);   // after the first frame: at 10
  s.Enqueue(kB, Bytes(10, 3), 0);   // another receiver is not held up
  auto now0 = s.TakeDue(0);
  ASSERT_EQ(now0.size(), 2u);
  EXPECT_EQ(s.TakeDue(5).size(), 1u);
  EXPECT_TRUE(s.TakeDue(9).empty());
  auto later = s.TakeDue(10);
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].bytes[0], 2);
}

TEST(PacedSender, DelayPostponesTheFirstChunk) {
  PacedSender s;
  // The first chunk falls due at the enqueue time plus the delay: 50 + 200 = 250.
  s.Enqueue(kA, Bytes(10), 50, 200);
  EXPECT_EQ(s.NextDue(), 250);
  EXPECT_TRUE(s.TakeDue(249).empty());
  EXPECT_EQ(s.TakeDue(250).size(), 1u);
}

TEST(PacedSender, ChunksKeepTheirOrderAndContent) {
  std::vector<uint8_t> frame(1300);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7);
  PacedSender s;
  s.Enqueue(kA, frame, 0);
  std::vector<uint8_t> joined;
  // TakeDue at 1000 collects all three chunks, at 0, 5 and 10, in sending order.
  for (auto& d : s.TakeDue(1000)) joined.insert(joined.end(), d.bytes.begin(), d.bytes.end());
  EXPECT_EQ(joined, frame);
}

}  // namespace
}  // namespace sandrel
