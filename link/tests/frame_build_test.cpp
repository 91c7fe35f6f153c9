#include <gtest/gtest.h>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "frame_test_support.h"

namespace pelmark {
namespace {

using testing::MakeFrame;

TEST(BuildFrame, HeaderMatchesTheAgreedExample) {
  std::vector<uint8_t> payload(32, 0x11);
  auto frame = MakeFrame(CMD_SHORT_RECORDS, 1, payload);
  ASSERT_EQ(frame.size(), 52u);
  const std::vector<uint8_t> header = {0xEF, 0xCD, 0xAB, 0x89, 0x20, 0x00, 0x00, 0x00,
                                       0x01, 0x21, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(frame.begin(), frame.begin() + 16), header);
  EXPECT_EQ(GetU16(frame.data() + 16), FrameChecksum(header.data(), 16));
  EXPECT_EQ(GetU16(frame.data() + 50), FrameChecksum(frame.data(), 50));
  EXPECT_EQ(0, std::memcmp(frame.data() + 18, payload.data(), 32));
}

TEST(BuildFrame, EmptyPayloadIsTwentyBytes) {
  uint8_t out[20];
  EXPECT_EQ(BuildFrame(out, 0x2003, 5, 9, nullptr, 0), 20);
  EXPECT_EQ(GetU16(out + 10), 5);
}

TEST(BuildFrame, RefusesSeqZeroMissingDestinationAndMissingPayload) {
  uint8_t out[64] = {};
  const uint8_t payload[4] = {1, 2, 3, 4};
  EXPECT_EQ(BuildFrame(out, 0x2001, 0, 0, payload, 4), 0);
  EXPECT_EQ(BuildFrame(nullptr, 0x2001, 0, 1, payload, 4), 0);
  EXPECT_EQ(BuildFrame(out, 0x2001, 0, 1, nullptr, 4), 0);
  for (uint8_t b : out) ASSERT_EQ(b, 0);
}

TEST(ByteOrder, LittleEndianAndMissingPointers) {
  uint8_t b[4];
  PutU32(b, 0x11223344);
  EXPECT_EQ(b[0], 0x44);
  EXPECT_EQ(b[3], 0x11);
  EXPECT_EQ(GetU32(b), 0x11223344u);
  PutU16(b, 0xABCD);
  EXPECT_EQ(GetU16(b), 0xABCD);
  EXPECT_EQ(GetU32(nullptr), 0u);
  PutU16(nullptr, 1);  // stores nothing, must not crash
}

}  // namespace
}  // namespace pelmark
