#include "codec/credential.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "codec/datagram_transform.h"
#include "codec/text_field.h"

namespace pelmark {
namespace {

TEST(Credential, DefaultKeyStartsAsAgreed) {
  const uint8_t zeros[3] = {0, 0, 0};
  uint8_t out[3];
  ASSERT_TRUE(EncodeCredential(zeros, out, 3));
  EXPECT_EQ(out[0], 0x4D);
  EXPECT_EQ(out[1], 0xE4);
  EXPECT_EQ(out[2], 0x7B);
}

TEST(Credential, EncodeThenDecodeRestoresEveryLength) {
  std::array<uint8_t, 256> plain{}, coded{}, back{};
  for (int i = 0; i < 256; ++i) plain[i] = static_cast<uint8_t>(i * 31 + 5);
  for (int n : {1, 16, 255, 256}) {
    ASSERT_TRUE(EncodeCredential(plain.data(), coded.data(), n));
    ASSERT_TRUE(DecodeCredential(coded.data(), back.data(), n));
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + n, back.begin())) << n;
  }
}

TEST(Credential, RefusesBadCountsAndPointersWithoutWriting) {
  uint8_t src[300] = {1}, dst[300] = {};
  for (int n : {0, -1, 257}) EXPECT_FALSE(EncodeCredential(src, dst, n)) << n;
  EXPECT_FALSE(DecodeCredential(nullptr, dst, 4));
  EXPECT_FALSE(DecodeCredential(src, nullptr, 4));
  for (uint8_t b : dst) ASSERT_EQ(b, 0);
}

TEST(Credential, BlockRoundTrip) {
  uint8_t user[16], pass[16], block[32], u2[16], p2[16];
  CopyTextField(user, "demo");
  CopyTextField(pass, "demo1234");
  BuildCredentialBlock(block, user, pass);
  EXPECT_NE(0, std::memcmp(block, user, 16));
  DecodeCredentialBlock(block, u2, p2);
  EXPECT_EQ(0, std::memcmp(user, u2, 16));
  EXPECT_EQ(0, std::memcmp(pass, p2, 16));
}

TEST(TextField, ShortTextIsZeroPaddedLongTextKeepsFifteen) {
  uint8_t field[16];
  std::memset(field, 0xCC, sizeof field);
  CopyTextField(field, "abc");
  EXPECT_STREQ(reinterpret_cast<char*>(field), "abc");
  for (int i = 3; i < 16; ++i) EXPECT_EQ(field[i], 0);
  CopyTextField(field, "0123456789abcdefXYZ");
  EXPECT_EQ(0, std::memcmp(field, "0123456789abcde", 15));
  EXPECT_EQ(field[15], 0);
  EXPECT_EQ(FieldTextLength(field, 16), 15u);
}

TEST(TextField, NameFieldNeedsFourToFifteenCharacters) {
  uint8_t field[16];
  const std::pair<const char*, bool> cases[] = {{"abc", false}, {"abcd", true}, {"0123456789abcde", true}, {"", false}};
  for (auto [text, valid] : cases) {
    CopyTextField(field, text);
    EXPECT_EQ(IsValidNameField(field), valid) << text;
  }
  std::memset(field, 'x', 16);  // no terminator at all
  EXPECT_FALSE(IsValidNameField(field));
}

TEST(DatagramTransform, IsItsOwnInverse) {
  uint8_t data[256], copy[256];
  for (int i = 0; i < 256; ++i) data[i] = copy[i] = static_cast<uint8_t>(i);
  TransformDatagram(data, sizeof data);
  EXPECT_EQ(data[0], 0x9E);
  EXPECT_EQ(data[0x9E], 0x00);
  TransformDatagram(data, sizeof data);
  EXPECT_EQ(0, std::memcmp(data, copy, sizeof data));
}

}  // namespace
}  // namespace pelmark
