#include "protocol/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace pelmark {
namespace {

struct FieldCase {
  const char* utf8;
  size_t width;
  std::vector<uint8_t> expected;  // the whole field
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.utf8 << " in " << c.width; }

class GbkFieldWrite : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GbkFieldWrite, CutsOnCharacterBoundaryAndZeroFills) {
  const auto& c = GetParam();
  std::vector<uint8_t> field(c.width, 0xEE);
  ASSERT_TRUE(pelmark::WriteGbkField(field.data(), c.width, c.utf8));
  EXPECT_EQ(field, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GbkFieldWrite,
    ::testing::Values(FieldCase{"AB", 4, {'A', 'B', 0, 0}},
                      FieldCase{"ABCD", 4, {'A', 'B', 'C', 'D'}},       // full field, no terminator
                      FieldCase{"ABCDE", 4, {'A', 'B', 'C', 'D'}},      // cut
                      FieldCase{"罐", 4, {0xB9, 0xDE, 0, 0}},           // two-byte character
                      FieldCase{"A罐罐", 4, {'A', 0xB9, 0xDE, 0}},      // half a character is not written
                      FieldCase{"", 2, {0, 0}}));

TEST(GbkField, ALongTextIsCutLikeAShortOne) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "罐";  // longer than any field's text
  std::vector<uint8_t> field(5, 0xEE);
  ASSERT_TRUE(pelmark::WriteGbkField(field.data(), field.size(), text));
  EXPECT_EQ(field, (std::vector<uint8_t>{0xB9, 0xDE, 0xB9, 0xDE, 0}));
}

// A text that does not convert leaves the field empty, whatever its length.
TEST(GbkField, UnconvertibleTextLeavesTheFieldEmpty) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // not in GBK
  for (const std::string& text : {"罐" + emoji, std::string("罐\xFF"), std::string(600, 'A') + "罐" + emoji}) {
    std::vector<uint8_t> field(8, 0xEE);
    EXPECT_FALSE(pelmark::WriteGbkField(field.data(), field.size(), text)) << text.size();
    EXPECT_EQ(field, std::vector<uint8_t>(8, 0)) << text.size();
  }
}

TEST(GbkField, ReadStopsAtZeroAndNeverPassesTheWidth) {
  const uint8_t full[4] = {'A', 'B', 'C', 'D'};
  EXPECT_EQ(pelmark::ReadGbkField(full, 4), "ABCD");
  const uint8_t shorter[4] = {'A', 0, 'C', 'D'};
  EXPECT_EQ(pelmark::ReadGbkField(shorter, 4), "A");
  const uint8_t chinese[4] = {0xB9, 0xDE, 0, 0};
  EXPECT_EQ(pelmark::ReadGbkField(chinese, 4), "罐");
}

// ASCII takes a shortcut past the converter: it must give what the converter
// gives, and one character past ASCII must still be converted.
TEST(GbkText, AsciiIsTheSameBytesBothWays) {
  std::string ascii;
  for (int c = 0; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
  EXPECT_EQ(pelmark::Utf8ToGbk(ascii), ascii);
  EXPECT_EQ(pelmark::GbkToUtf8(ascii), ascii);
  EXPECT_EQ(pelmark::Utf8ToGbk(ascii + "罐"), ascii + "\xB9\xDE");
  EXPECT_EQ(pelmark::GbkToUtf8(ascii + "\xB9\xDE"), ascii + "罐");
}

TEST(GbkField, InvalidBytesAreRefused) {
  const uint8_t halfCharacter[2] = {0xB9, 0};  // a lead byte without its trail
  EXPECT_FALSE(pelmark::ReadGbkField(halfCharacter, 2));
  const uint8_t badTrail[2] = {0x81, 0x7F};
  EXPECT_FALSE(pelmark::ReadGbkField(badTrail, 2));
  EXPECT_FALSE(pelmark::Utf8ToGbk("\xFF\xFE"));
}

}  // namespace
}  // namespace pelmark
