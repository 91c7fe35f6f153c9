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

  IniFile ini(path);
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

  IniFile reread(path);
  ASSERT_TRUE(reread.LoadFile());
  EXPECT_EQ(reread.ReadWideString("config", "user", ""), "李四");
}

INSTANTIATE_TEST_SUITE_P(Files, IniEncoding, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A change that drops the bytes that decided the encoding: the saved file
// declares it, so the text that stays reads the same at the next load.
struct FlipCase {
  const char* name;
  std::string file;
  std::string changedKey, changedValue;  // written with WriteWideString
  std::string declaration;               // the first line of the saved file
};
void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class EncodingAfterAChange : public ::testing::TestWithParam<FlipCase> {};

TEST_P(EncodingAfterAChange, IsDeclaredWhenTheTextWouldReadOtherwise) {
  const FlipCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("config.ini");
  WriteBytes(path, c.file);
  IniFile ini(path);
  ASSERT_TRUE(ini.LoadFile());
  const std::string port = ini.ReadWideString("config", "port", "");
  ini.WriteWideString("config", c.changedKey, c.changedValue, true);
  ASSERT_TRUE(ini.SaveFile());
  EXPECT_EQ(ReadBytes(path).substr(0, c.declaration.size()), c.declaration);

  IniFile reread(path);
  ASSERT_TRUE(reread.LoadFile());
  EXPECT_EQ(reread.Encoding(), ini.Encoding());
  EXPECT_EQ(reread.ReadWideString("config", "port", ""), port);
  ASSERT_TRUE(reread.SaveFile());  // and the declaration stays
  EXPECT_EQ(ReadBytes(path).substr(0, c.declaration.size()), c.declaration);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncodingAfterAChange,
    ::testing::Values(
        // GBK because of the 0xA6 in "flag"; without it the rest is UTF-8 of a rare character.
        FlipCase{"GbkLosesItsOnlyInvalidUtf8", "[config]\nport=1800\xD0\x94\nflag=0\xA6\n\n", "flag", "0",
                 ";encoding=GBK\n"},
        // UTF-8 because of "用户甲"; without it "¡" reads as the common GBK "隆".
        FlipCase{"Utf8LosesItsOnlyRareGbkReading", "[config]\nport=\xC2\xA1\nuser=用户甲\n\n", "user", "x",
                 ";encoding=UTF-8\n"},
        FlipCase{"NothingToDeclare", std::string("[config]\nport=") + kZhangSanGbk + "\nuser=a\n\n", "user", "b",
                 "[config]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The only bytes that are not UTF-8 stand in a value that a later line
// replaces, so the rewritten file no longer holds them: the text that stays
// must read the same before and after the rewrite.
TEST(IniEncodingOfWhatIsKept, DoesNotChangeWhenTheFileIsRewritten) {
  TempFolder folder;
  const std::string path = folder.File("config.ini");
  WriteBytes(path, "[config]\nport=1800\xD0\x94\nuser=\xFF\xFF\nuser=x\n");

  IniFile first(path);
  ASSERT_TRUE(first.LoadFile());
  const std::string port = first.ReadWideString("config", "port", "");
  ASSERT_TRUE(first.SaveFile());

  IniFile second(path);
  ASSERT_TRUE(second.LoadFile());
  EXPECT_EQ(second.Encoding(), first.Encoding());
  EXPECT_EQ(second.ReadWideString("config", "port", ""), port);
}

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
