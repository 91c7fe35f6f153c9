/*
 * Tests RecordText against a table of fields: zero-terminated, full, stopped at an inner zero,
 * laden with 0xCC filler, with an invalid byte, with a cut double-byte character, and empty. It
 * also checks that InstrumentIdText prints eight bytes as capital hex pairs separated by single
 * blanks.
 */
#include "store/record_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/instrument_id.h"

namespace quarnel {
namespace {

struct TextCase {
  const char* name;
  // std::string(pointer, length) keeps the embedded zero bytes that a plain literal would cut off.
  std::string field;  // raw bytes of the field, its size is the width
  std::string expected;
};

TEST(RecordTextTest, ReadsGbkFieldsAsUtf8) {
  const std::vector<TextCase> cases{
      {"ascii then zero fill", std::string("T-01\0\0\0\0", 8), "T-01"},
      {"gbk chinese", std::string("\xB9\xDE\xBA\xC5\0\0\0\0", 8), "罐号"},
      {"field full, no terminator", "ABCDEFGH", "ABCDEFGH"},
      {"stops at the first zero", std::string("AB\0CD\0\0\0", 8), "AB"},
      {"0xCC filler is removed", std::string("\xCC\xCC" "A\xCC\xCC" "B\0\0", 8), "AB"},
      {"invalid byte replaced", std::string("A\xFF" "B\0", 4), "A\xEF\xBF\xBD" "B"},
      {"cut double-byte char at the end", std::string("AB\xB9", 3), "AB\xEF\xBF\xBD"},
      {"empty field", std::string(8, '\0'), ""},
  };
  for (const TextCase& c : cases) {
    // The "<< c.name" labels a failure with its case, since all the cases share one test.
    EXPECT_EQ(RecordText(reinterpret_cast<const uint8_t*>(c.field.data()), c.field.size()),
              c.expected)
        << c.name;
  }
}

TEST(InstrumentIdTest, TextIsCapitalHexWithSingleBlanks) {
  // Covers a leading zero byte, lowercase input 0xab and both ends of the byte range.
  const uint8_t id[8] = {0x00, 0x0F, 0xA0, 0xFF, 0x12, 0xab, 0x7C, 0x01};
  EXPECT_EQ(InstrumentIdText(id), "00 0F A0 FF 12 AB 7C 01");
}

}  // namespace
}  // namespace quarnel
