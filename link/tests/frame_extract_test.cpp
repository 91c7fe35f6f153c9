#include <gtest/gtest.h>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "frame_test_support.h"

namespace pelmark {
namespace {

using testing::Concat;
using testing::MakeFrame;

// A peer's reassembly buffer with room for a maximum frame.
struct PeerBuffer {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kMaxFrameSize + 256);
  int count = 0;
  std::vector<uint8_t> out = std::vector<uint8_t>(kMaxFrameSize);
  int delivered = 0;

  void Append(const std::vector<uint8_t>& data) {
    std::memcpy(bytes.data() + count, data.data(), data.size());
    count += static_cast<int>(data.size());
  }
  bool Step(int max = kMaxFrameSize) { return ExtractFrame(bytes.data(), count, out.data(), delivered, max); }
  std::vector<uint8_t> Delivered() const { return {out.begin(), out.begin() + delivered}; }
  // Runs steps as the endpoint does and collects the frames delivered.
  std::vector<std::vector<uint8_t>> Drain(int max = kMaxFrameSize) {
    std::vector<std::vector<uint8_t>> frames;
    bool more;
    do {
      more = Step(max);
      if (delivered) frames.push_back(Delivered());
    } while (more);
    return frames;
  }
};

const std::vector<uint8_t> kPayload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST(ExtractFrame, TwoBackToBackFrames) {
  auto a = MakeFrame(0x2101, 1, kPayload), b = MakeFrame(0x2102, 2, kPayload);
  PeerBuffer p;
  p.Append(Concat({a, b}));
  EXPECT_TRUE(p.Step());
  EXPECT_EQ(p.Delivered(), a);
  EXPECT_FALSE(p.Step());
  EXPECT_EQ(p.Delivered(), b);
  EXPECT_EQ(p.count, 0);
}

TEST(ExtractFrame, SplitFrameWaitsForItsLastByte) {
  auto f = MakeFrame(0x2003, 7, std::vector<uint8_t>(600, 0x5A));
  PeerBuffer p;
  p.Append({f.begin(), f.begin() + 512});
  EXPECT_FALSE(p.Step());
  EXPECT_EQ(p.delivered, 0);
  EXPECT_EQ(p.count, 512);
  p.Append({f.begin() + 512, f.end() - 1});
  EXPECT_FALSE(p.Step());
  EXPECT_EQ(p.delivered, 0);
  p.Append({f.end() - 1, f.end()});
  EXPECT_FALSE(p.Step());
  EXPECT_EQ(p.Delivered(), f);
}

TEST(ExtractFrame, GarbageBeforeMarkerIsDropped) {
  auto f = MakeFrame(0x2001, 3, kPayload);
  PeerBuffer p;
  p.Append(Concat({std::vector<uint8_t>(37, 0x42), f}));
  EXPECT_EQ(p.Drain(), std::vector<std::vector<uint8_t>>{f});
}

TEST(ExtractFrame, GarbageWithoutMarkerShrinksToLastFourBytes) {
  std::vector<uint8_t> junk(100);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i);
  PeerBuffer p;
  p.Append(junk);
  EXPECT_FALSE(p.Step());
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(std::vector<uint8_t>(p.bytes.begin(), p.bytes.begin() + 4), std::vector<uint8_t>({96, 97, 98, 99}));
}

TEST(ExtractFrame, ShortBufferWaits) {
  PeerBuffer p;
  p.Append(std::vector<uint8_t>(19, 0xEF));
  EXPECT_FALSE(p.Step());
  EXPECT_EQ(p.count, 19);
}

TEST(ExtractFrame, BadHeaderCrcCostsFourBytesThenGenuineFrameIsFound) {
  auto bad = MakeFrame(0x2001, 1, kPayload);
  bad[16] ^= 0xFF;
  auto good = MakeFrame(0x2001, 2, kPayload);
  PeerBuffer p;
  p.Append(Concat({bad, good}));
  const int before = p.count;
  EXPECT_TRUE(p.Step());
  EXPECT_EQ(p.delivered, 0);
  EXPECT_EQ(p.count, before - 4);
  EXPECT_EQ(p.Drain(), std::vector<std::vector<uint8_t>>{good});
}

TEST(ExtractFrame, BadFrameCrcIsNeverDelivered) {
  auto bad = MakeFrame(0x2001, 1, kPayload);
  bad.back() ^= 0x01;
  auto good = MakeFrame(0x2001, 2, kPayload);
  PeerBuffer p;
  p.Append(Concat({bad, good}));
  EXPECT_EQ(p.Drain(), std::vector<std::vector<uint8_t>>{good});
}

// A frame whose header is valid but whose length is out of range: the header
// CRC is recomputed so that only the length check can refuse it.
std::vector<uint8_t> WithLength(std::vector<uint8_t> frame, int32_t length) {
  PutU32(frame.data() + 4, static_cast<uint32_t>(length));
  PutU16(frame.data() + 16, FrameChecksum(frame.data(), 16));
  return frame;
}

TEST(ExtractFrame, OversizeOrNegativeLengthIsRefused) {
  for (int32_t length : {-1, -100000, 101, 0x7FFFFFFF}) {
    PeerBuffer p;
    p.Append(WithLength(MakeFrame(0x2001, 1, kPayload), length));
    EXPECT_TRUE(p.Step(100)) << length;
    EXPECT_EQ(p.delivered, 0);
    EXPECT_TRUE(p.Drain(100).empty());
  }
}

TEST(ExtractFrame, FrameLongerThanMaximumButLengthWithinIsConsumedNotDelivered) {
  // Payload 90 with maximum 100: length passes, total 110 exceeds the maximum.
  auto f = MakeFrame(0x2001, 1, std::vector<uint8_t>(90, 1));
  auto next = MakeFrame(0x2001, 2, std::vector<uint8_t>(10, 2));
  PeerBuffer p;
  p.Append(Concat({f, next}));
  EXPECT_TRUE(p.Step(100));
  EXPECT_EQ(p.delivered, 0);
  EXPECT_EQ(p.count, static_cast<int>(next.size()));
  EXPECT_FALSE(p.Step(100));
  EXPECT_EQ(p.Delivered(), next);
}

TEST(ExtractFrame, MissingPointersAndBadMaximum) {
  PeerBuffer p;
  p.Append(MakeFrame(0x2001, 1, kPayload));
  EXPECT_FALSE(ExtractFrame(nullptr, p.count, p.out.data(), p.delivered, 100));
  EXPECT_FALSE(ExtractFrame(p.bytes.data(), p.count, nullptr, p.delivered, 100));
  EXPECT_FALSE(ExtractFrame(p.bytes.data(), p.count, p.out.data(), p.delivered, 0));
  int negative = -5;
  EXPECT_FALSE(ExtractFrame(p.bytes.data(), negative, p.out.data(), p.delivered, 100));
  EXPECT_EQ(negative, 0);
}

}  // namespace
}  // namespace pelmark
