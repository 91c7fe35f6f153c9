// config.ini is kept in code page 936; a file that a UTF-8 editor saved is
// read as UTF-8 and written back in UTF-8, so that neither its reading nor
// its next save turns the Chinese text into mojibake.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/settings/ini_file.h"
#include "core/settings/ini_text_encoding.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// "张三" and "李四" in code page 936 and in UTF-8.
constexpr const char* kZhangSanGbk = "\xD5\xC5\xC8\xFD";
constexpr const char* kLiSiGbk = "\xC0\xEE\xCB\xC4";

struct EncodingCase {
  const char* name;
  std::string file;             // canonical, so that a save gives it back byte for byte
  IniTextEncoding encoding;
  std::string user;             // what "user" reads as
  std::string storedLiSi;       // how "李四" is stored after writing it
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

const EncodingCase kEncodingCases[] = {
    {"GbkFile", std::string("[config]\nip=10.0.0.1\nuser=") + kZhangSanGbk + "\n\n", IniTextEncoding::kCodePage936,
     "张三", kLiSiGbk},
    {"Utf8FileNotValidAsGbk", "[config]\nip=10.0.0.1\nuser=用户甲\n\n", IniTextEncoding::kUtf8, "用户甲", "李四"},
    // Valid GBK as well, but as GBK it reads "寮犱笁", rare characters.
    {"Utf8FileThatIsAlsoValidGbk", "[config]\nip=10.0.0.1\nuser=张三\n\n", IniTextEncoding::kUtf8, "张三",
     "李四"},
    {"AsciiFile", "[config]\nip=10.0.0.1\nuser=zhang\n\n", IniTextEncoding::kCodePage936, "zhang", kLiSiGbk},
    // "隆" in GBK is also the UTF-8 of "¡": the common character wins.
    {"GbkFileThatIsAlsoValidUtf8", "[config]\nip=10.0.0.1\nuser=\xC2\xA1\n\n", IniTextEncoding::kCodePage936,
     "隆", kLiSiGbk},
};

class IniEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncoding, IsReadInItsEncodingAndWrittenBackInIt) {
  const EncodingCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("config.ini");
  WriteBytes(path, c.file);

  CIniFile ini(path);
  ASSERT_TRUE(ini.LoadFile());
  EXPECT_EQ(ini.Encoding(), c.encoding);
  EXPECT_EQ(ini.ReadWideString("config", "user", ""), c.user);
  ASSERT_TRUE(ini.SaveFile());
  EXPECT_EQ(ReadBytes(path), c.file);

  // What the program writes is read back the same at the next start.
  ini.WriteWideString("config", "user", "李四", true);
  ASSERT_TRUE(ini.SaveFile());
  const std::string saved = ReadBytes(path);
  EXPECT_NE(saved.find("\nuser=" + c.storedLiSi + "\n"), std::string::npos) << saved;

  CIniFile reread(path);
  ASSERT_TRUE(reread.LoadFile());
  EXPECT_EQ(reread.ReadWideString("config", "user", ""), "李四");
}

INSTANTIATE_TEST_SUITE_P(Files, IniEncoding, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DetectionCase {
  const char* name;
  std::string bytes;
  IniTextEncoding encoding;
};

void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, ChoosesUtf8OnlyForTextThatIsNotGbkText) {
  EXPECT_EQ(DetectIniTextEncoding(GetParam().bytes), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Detection,
    ::testing::Values(DetectionCase{"Empty", "", IniTextEncoding::kCodePage936},
                      DetectionCase{"Utf8Names", "a=王五\nb=赵六\nc=北京\nd=搅拌站\n", IniTextEncoding::kUtf8},
                      DetectionCase{"GbkNames", "a=\xCD\xF5\xCE\xE5\nb=\xB1\xB1\xBE\xA9\n",
                                    IniTextEncoding::kCodePage936},
                      DetectionCase{"InvalidBoth", "k=\xFF\xFF\n", IniTextEncoding::kCodePage936},
                      DetectionCase{"FourByteCharacter", "k=\xF0\x9F\x98\x80\n", IniTextEncoding::kUtf8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Validity, RefusesMalformedSequences) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("张三\xF4\x8F\xBF\xBF"));   // U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));             // overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));         // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));         // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));     // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xE5\xBC"));             // cut short
  EXPECT_FALSE(IsValidUtf8("\x80"));                 // a stray continuation byte
}

}  // namespace
}  // namespace quarnel
