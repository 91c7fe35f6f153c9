#include "protocol/gbk_text.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace pelmark {
namespace {

struct Pair {
  const char* name;
  std::string utf8;
  std::string codePage;
};

void PrintTo(const Pair& c, std::ostream* os) { *os << c.name; }

class KnownPairs : public ::testing::TestWithParam<Pair> {};

TEST_P(KnownPairs, ConvertBothWays) {
  EXPECT_EQ(pelmark::Utf8ToGbkLossy(GetParam().utf8), GetParam().codePage);
  EXPECT_EQ(pelmark::GbkToUtf8Lossy(GetParam().codePage), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, KnownPairs,
    ::testing::Values(Pair{"Empty", "", ""}, Pair{"Ascii", "ip=1.2.3.4", "ip=1.2.3.4"},
                      Pair{"Chinese", "中文", "\xD6\xD0\xCE\xC4"},
                      Pair{"Scald", "烫", "\xCC\xCC"},
                      Pair{"EuroIsSingleByte", "€", "\x80"},
                      Pair{"Mixed", "张三 ABC", "\xD5\xC5\xC8\xFD ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

struct OneWay {
  const char* name;
  std::string input;
  std::string expected;
};

void PrintTo(const OneWay& c, std::ostream* os) { *os << c.name; }

class InvalidCodePageInput : public ::testing::TestWithParam<OneWay> {};

TEST_P(InvalidCodePageInput, EveryBadByteBecomesReplacementCharacter) {
  EXPECT_EQ(pelmark::GbkToUtf8Lossy(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, InvalidCodePageInput,
    ::testing::Values(OneWay{"UndefinedByte", "a\xFF" "b", "a\uFFFD" "b"},
                      OneWay{"LeadByteAtEnd", "ab\xD6", "ab\uFFFD"},
                      OneWay{"LeadByteBeforeAscii", "\xD6" "0z", "\uFFFD" "0z"},
                      OneWay{"ValidAfterInvalid", "\xFF\xD6\xD0", "\uFFFD中"}),
    [](const auto& info) { return std::string(info.param.name); });

class InvalidUtf8Input : public ::testing::TestWithParam<OneWay> {};

TEST_P(InvalidUtf8Input, BecomesQuestionMarks) {
  EXPECT_EQ(pelmark::Utf8ToGbkLossy(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage, InvalidUtf8Input,
    ::testing::Values(OneWay{"CutSequence", "a\xE4\xB8", "a??"},
                      OneWay{"LoneContinuation", "\x80x", "?x"},
                      OneWay{"Overlong", "a\xC0\xAF" "b", "a??b"},
                      OneWay{"Surrogate", "\xED\xA0\x80", "???"},
                      OneWay{"OutsideCodePageIsOneMark", "a😀中", "a?\xD6\xD0"},
                      OneWay{"ThaiIsOneMark", "\xE0\xB8\x81!", "?!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldRead {
  const char* name;
  std::string bytes;
  size_t width;
  std::string expected;
};

void PrintTo(const FieldRead& c, std::ostream* os) { *os << c.name; }

class ReadField : public ::testing::TestWithParam<FieldRead> {};

TEST_P(ReadField, StopsAtZeroOrWidthAndDropsScald) {
  EXPECT_EQ(pelmark::ReadGbkFieldLossy(GetParam().bytes.data(), GetParam().width), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    TextField, ReadField,
    ::testing::Values(
        FieldRead{"StopsAtFirstZero", std::string("\xD5\xC5\0junk", 7), 7, "张"},
        FieldRead{"FullFieldWithoutTerminator", "abcdefgh", 4, "abcd"},
        FieldRead{"ZeroWidth", "abc", 0, ""},
        FieldRead{"ScaldFillRemoved", "\xD5\xC5\xCC\xCC\xCC\xCC", 6, "张"},
        FieldRead{"OnlyScald", "\xCC\xCC\xCC\xCC", 4, ""},
        FieldRead{"ScaldInsideText", "a\xCC\xCC" "b", 4, "ab"},
        FieldRead{"OddScaldTail", "a\xCC\xCC\xCC", 4, "a\uFFFD"},
        FieldRead{"WidthCutsDoubleByte", "a\xD6\xD0", 2, "a\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldWrite {
  const char* name;
  std::string text;
  size_t width;
  std::string expected;  // the whole field
};

void PrintTo(const FieldWrite& c, std::ostream* os) { *os << c.name; }

class WriteField : public ::testing::TestWithParam<FieldWrite> {};

TEST_P(WriteField, ZeroFillsAndNeverSplitsACharacter) {
  std::string field(GetParam().width, '\x55');  // stale bytes must not survive
  pelmark::WriteGbkFieldLossy(field.data(), field.size(), GetParam().text);
  EXPECT_EQ(field, GetParam().expected);
  EXPECT_EQ(pelmark::ReadGbkFieldLossy(field.data(), field.size()),
            pelmark::ReadGbkFieldLossy(GetParam().expected.data(), GetParam().expected.size()));
}

INSTANTIATE_TEST_SUITE_P(
    TextField, WriteField,
    ::testing::Values(
        FieldWrite{"FitsWithZeroFill", "张三", 6, std::string("\xD5\xC5\xC8\xFD\0\0", 6)},
        FieldWrite{"FillsWithoutTerminator", "abcd", 4, "abcd"},
        FieldWrite{"CutBeforeDoubleByte", "张三", 3, std::string("\xD5\xC5\0", 3)},
        FieldWrite{"CutAfterAsciiBeforeDoubleByte", "ab张", 3, std::string("ab\0", 3)},
        FieldWrite{"SingleByteEuroUsesLastByte", "张€", 3, "\xD5\xC5\x80"},
        FieldWrite{"EmptyText", "", 3, std::string(3, '\0')},
        FieldWrite{"UnmappableBecomesMark", "😀", 2, std::string("?\0", 2)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, ConvertsCorrectlyFromManyThreadsAtOnce) {
  const std::string utf8 = "设备信息 Device 缺料报警";
  const std::string codePage = pelmark::Utf8ToGbkLossy(utf8);
  std::array<bool, 4> allRight{};
  std::vector<std::thread> threads;
  for (size_t t = 0; t < allRight.size(); ++t) {
    threads.emplace_back([&, t] {
      bool right = true;
      for (int i = 0; i < 300; ++i) {
        right = right && pelmark::Utf8ToGbkLossy(utf8) == codePage && pelmark::GbkToUtf8Lossy(codePage) == utf8 &&
                pelmark::GbkToUtf8Lossy("\xFF") == "\uFFFD";
      }
      allRight[t] = right;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const bool right : allRight) EXPECT_TRUE(right);
}

}  // namespace
}  // namespace pelmark
