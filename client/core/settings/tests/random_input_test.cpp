// Seeded random inputs: under the sanitizers these show that no input makes
// the converters or the INI loader read or write out of bounds.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "protocol/gbk_text.h"
#include "core/settings/ini_file.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

std::string RandomBytes(std::mt19937& random, size_t maxLength, std::string_view alphabet = {}) {
  std::uniform_int_distribution<size_t> length(0, maxLength);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(length(random), '\0');
  for (char& c : bytes) {
    c = alphabet.empty() ? static_cast<char>(byte(random))
                         : alphabet[static_cast<size_t>(byte(random)) % alphabet.size()];
  }
  return bytes;
}

TEST(RandomInput, FieldHoldsTheLongestWholePrefixThatFits) {
  struct Character {
    const char* utf8;
    size_t codePageBytes;
  };
  const Character kCharacters[] = {{"a", 1}, {"7", 1}, {"中", 2}, {"文", 2}, {"€", 1}};
  std::mt19937 random(20261215);
  std::uniform_int_distribution<size_t> pick(0, std::size(kCharacters) - 1);
  std::uniform_int_distribution<size_t> widthOf(0, 12);
  for (int round = 0; round < 2000; ++round) {
    const size_t width = widthOf(random);
    std::string text, expected;
    size_t used = 0;
    bool full = false;
    for (size_t n = pick(random) * 3; n > 0; --n) {
      const Character& c = kCharacters[pick(random)];
      text += c.utf8;
      if (!full && used + c.codePageBytes <= width) {
        expected += c.utf8;
        used += c.codePageBytes;
      } else {
        full = true;
      }
    }
    // Exactly the field's size on the heap, so a write past it is caught.
    auto field = std::make_unique<char[]>(width == 0 ? 1 : width);
    EXPECT_EQ(pelmark::WriteGbkFieldLossy(field.get(), width, text), used);
    ASSERT_EQ(pelmark::ReadGbkFieldLossy(field.get(), width), expected) << "text " << text << " width " << width;
  }
}

TEST(RandomInput, AnyBytesConvertAndLoad) {
  std::mt19937 random(7);
  testing::TempFolder folder;
  const std::string path = folder.File("random.ini");
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = RandomBytes(random, 64);
    pelmark::GbkToUtf8Lossy(bytes);
    pelmark::Utf8ToGbkLossy(bytes);
    pelmark::ReadGbkFieldLossy(bytes.data(), bytes.size());

    const std::string iniText = RandomBytes(random, 200, "[]=;#\r\n ab\t\xCC\xD6");
    testing::WriteBytes(path, iniText);
    IniFile ini(path);
    ini.LoadFile();
    ASSERT_TRUE(ini.SaveFile());
    // Whatever stopped the load is still in the file.
    EXPECT_TRUE(testing::ReadBytes(path).ends_with(ini.UnparsedTail()));
  }
}

}  // namespace
}  // namespace quarnel
