/*
 * Tests the per-sender reassembler that rebuilds whole request frames from datagrams.
 * PeerReassembler(capacity, idle limit) keeps the pending bytes of each endpoint apart. Add
 * appends one datagram with its arrival time and returns every frame it completes, skipping bytes
 * that do not begin a valid frame. Sweep(now) forgets senders idle past the limit, and a full
 * table evicts the least recently heard sender.
 */
#include "net/peer_reassembler.h"

#include <gtest/gtest.h>

#include "raw_link_client.h"

namespace sandrel {
namespace {

using testing::BuildRequestFrame;

const Endpoint kA{{127, 0, 0, 1}, 5000};
const Endpoint kB{{127, 0, 0, 1}, 5001};

// Clamps the end, so a bound such as 9999 means up to the end of the vector.
std::vector<uint8_t> Part(const std::vector<uint8_t>& v, size_t from, size_t to) {
  return std::vector<uint8_t>(v.begin() + from, v.begin() + std::min(to, v.size()));
}

TEST(PeerReassembler, FrameSplitOverDatagramsArrivesWithItsLastByte) {
  const auto frame = BuildRequestFrame("demo", "demo1234", 0x2003, 7, std::vector<uint8_t>(900, 0x11));
  PeerReassembler r(8, 5000);
  // A 512-byte head alone completes nothing; the final argument is the arrival time, which
  // sweeping and eviction use.
  EXPECT_TRUE(r.Add(kA, Part(frame, 0, 512).data(), 512, 0).empty());
  const auto rest = Part(frame, 512, frame.size());
  const auto frames = r.Add(kA, rest.data(), rest.size(), 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], frame);
}

TEST(PeerReassembler, InterleavedSendersDoNotDisturbEachOther) {
  const auto f1 = BuildRequestFrame("demo", "demo1234", 0x2003, 1, std::vector<uint8_t>(700, 1));
  const auto f2 = BuildRequestFrame("huairou", "hr123456", 0x2003, 2, std::vector<uint8_t>(700, 2));
  PeerReassembler r(8, 5000);
  const auto a1 = Part(f1, 0, 512), a2 = Part(f1, 512, 9999), b1 = Part(f2, 0, 512), b2 = Part(f2, 512, 9999);
  EXPECT_TRUE(r.Add(kA, a1.data(), a1.size(), 0).empty());
  EXPECT_TRUE(r.Add(kB, b1.data(), b1.size(), 0).empty());
  // B's frame completes before A's even though A began first, which shows that one sender's
  // pending bytes never hold up another's.
  const auto fromB = r.Add(kB, b2.data(), b2.size(), 0);
  const auto fromA = r.Add(kA, a2.data(), a2.size(), 0);
  ASSERT_EQ(fromA.size(), 1u);
  ASSERT_EQ(fromB.size(), 1u);
  EXPECT_EQ(fromA[0], f1);
  EXPECT_EQ(fromB[0], f2);
}

TEST(PeerReassembler, GarbageBeforeAndBetweenFramesIsSkipped) {
  const auto f1 = BuildRequestFrame("demo", "demo1234", 0x2101, 1, {});
  const auto f2 = BuildRequestFrame("demo", "demo1234", 0x2102, 2, {});
  // Junk that begins like a frame must be rejected and the search resumed, rather than waited on
  // as if a frame were still arriving.
  std::vector<uint8_t> stream = {0xEF, 0xCD, 0xAB, 0x89, 1, 2, 3};  // a false marker
  stream.insert(stream.end(), f1.begin(), f1.end());
  // 30 filler bytes between the two frames have to be skipped as well.
  stream.insert(stream.end(), 30, 0x55);
  stream.insert(stream.end(), f2.begin(), f2.end());
  PeerReassembler r(8, 5000);
  const auto frames = r.Add(kA, stream.data(), stream.size(), 0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], f1);
  EXPECT_EQ(frames[1], f2);
}

TEST(PeerReassembler, FullTableGivesWayToTheNewestSender) {
  const auto frame = BuildRequestFrame("demo", "demo1234", 0x2003, 3, std::vector<uint8_t>(600, 3));
  // With capacity 2, the third sender evicts the one whose last datagram is oldest, A at time 0.
  // A's tail then finds no head and yields nothing, while C still completes.
  PeerReassembler r(2, 5000);
  const auto head = Part(frame, 0, 512), tail = Part(frame, 512, 9999);
  r.Add(kA, head.data(), head.size(), 0);                       // oldest
  r.Add(kB, head.data(), head.size(), 1);
  const Endpoint c{{127, 0, 0, 1}, 5002};
  r.Add(c, head.data(), head.size(), 2);                        // evicts A
  EXPECT_EQ(r.PeerCount(), 2u);
  EXPECT_TRUE(r.Add(kA, tail.data(), tail.size(), 3).empty());  // A's head is gone
  EXPECT_EQ(r.Add(c, tail.data(), tail.size(), 3).size(), 1u);
}

TEST(PeerReassembler, IdleSendersAreForgotten) {
  const auto frame = BuildRequestFrame("demo", "demo1234", 0x2003, 3, std::vector<uint8_t>(600, 3));
  PeerReassembler r(8, 5000);
  const auto head = Part(frame, 0, 512), tail = Part(frame, 512, 9999);
  r.Add(kA, head.data(), head.size(), 0);
  // Last heard at 0 with a 5000 ms limit, the sender survives a sweep at 5000 and goes at 5001, so
  // only idleness beyond the limit removes it.
  r.Sweep(5000);
  EXPECT_EQ(r.PeerCount(), 1u);
  r.Sweep(5001);
  EXPECT_EQ(r.PeerCount(), 0u);
  EXPECT_TRUE(r.Add(kA, tail.data(), tail.size(), 5002).empty());
}

TEST(PeerReassembler, OverlongPendingDataRestartsWithTheNewDatagram) {
  // A header that announces the largest frame, then more bytes than any frame.
  auto big = BuildRequestFrame("demo", "demo1234", 0x2003, 3, std::vector<uint8_t>(131000, 3));
  // The resize leaves the frame short of the length its header announces, so it can never
  // complete.
  big.resize(131000);  // never completes
  PeerReassembler r(8, 5000);
  // The parts are fed 8192 bytes at a time, all at time 0, so no idleness removes the sender
  // meanwhile.
  for (size_t at = 0; at < big.size(); at += 8192) {
    const auto part = Part(big, at, at + 8192);
    r.Add(kA, part.data(), part.size(), 0);
  }
  const auto small = BuildRequestFrame("demo", "demo1234", 0x2101, 4, {});
  std::vector<uint8_t> filler(8192, 0x77);
  r.Add(kA, filler.data(), filler.size(), 0);  // pushes past a whole frame: restart
  // Whatever the restart kept, the small frame must come out whole and as the only frame.
  const auto frames = r.Add(kA, small.data(), small.size(), 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], small);
}

}  // namespace
}  // namespace sandrel
