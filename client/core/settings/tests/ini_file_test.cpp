/*
 * Parameterized GoogleTest checks of IniFile. Each IniCase writes raw bytes to a temporary file,
 * loads them, looks up keys, applies changes, saves, and compares the saved bytes; it then loads
 * and saves that output once more to show the saved form is stable. Further suites check the
 * message printed when a load stops on a byte, the leading-integer parser, typed reads and writes,
 * conversion to and from code page 936 with its length limits, and how SaveFile deals with missing
 * folders, read-only files, permissions and symbolic links. Fixtures hold a TempFolder, so each
 * test works in its own folder.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/leading_integer.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// One ReadString call on the loaded document and the value it must return.
struct Lookup {
  std::string section;
  std::string key;
  std::optional<std::string> value;  // nullopt: the key is not found
};

// One WriteString call, made after every lookup of the case, so the lookups see only what was
// loaded.
struct Change {
  std::string section;
  std::string key;
  std::string value;
};

// One document: its bytes on disk, what loading returns, lookups and changes to make, and the
// exact bytes SaveFile must produce.
struct IniCase {
  const char* name;
  std::string file;
  // Expected LoadFile result. It is true even when a load stops partway, as in
  // TabStopsLoadAndTailIsKept, and false in these cases for an empty file, a file of only
  // comments, and one starting with a byte order mark.
  bool loadResult;
  std::vector<Lookup> lookups;
  std::vector<Change> changes;  // applied with WriteString(create = true) before saving
  std::string saved;  // loading and saving it again changes nothing
};

// Lets GoogleTest print a failing case by its name instead of dumping its byte strings.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

// In the saved form every section ends with a blank line, comments move under their header and are
// written with ';', CRs before a LF go, and a repeated key keeps its first place. For example,
// "[a]\nk=1\nm=2\nk=3\n" saves as "[a]\nk=3\nm=2\n\n".
const IniCase kIniCases[] = {
    {"TwoEqualsSigns", "[s]\nk=a=b\n=v\n", true,
     {{"s", "k", "a=b"}, {"s", "", "v"}}, {}, "[s]\nk=a=b\n=v\n\n"},
    {"BlanksStayInNamesAndValues", "[s]\n key=1\nname =2\nother= 3\n", true,
     {{"s", "key", std::nullopt}, {"s", " key", "1"}, {"s", "name", std::nullopt},
      {"s", "name ", "2"}, {"s", "other", " 3"}},
     {}, "[s]\n key=1\nname =2\nother= 3\n\n"},
    {"SectionNameKeepsBlanksAndDropsTrailingText", "[ my sec ]rest\nk=v\n", true,
     {{" my sec ", "k", "v"}, {"my sec", "k", std::nullopt}}, {}, "[ my sec ]\nk=v\n\n"},
    {"LastClosingBracketEndsTheName", "[a]b]\nk=v\n", true, {{"a]b", "k", "v"}}, {},
     "[a]b]\nk=v\n\n"},
    {"HeaderWithoutClosingBracketIgnored", "[a]\nx=1\n[b\ny=2\n", true,
     {{"a", "y", "2"}, {"b", "y", std::nullopt}}, {}, "[a]\nx=1\ny=2\n\n"},
    {"HashCommentBeforeFirstSection", "#note\n[a]\nk=v\n", true, {{"a", "k", "v"}}, {},
     ";note\n\n[a]\nk=v\n\n"},
    {"TextBeforeSemicolonIsLost", "[a]\nhello ; world\nk=v\n", true, {{"a", "k", "v"}}, {},
     "[a]\n; world\nk=v\n\n"},
    {"SectionCommentsMoveUnderHeader", "[a]\nk=v\n#c1\n\n;c2\n", true, {}, {},
     "[a]\n;c1\n;c2\nk=v\n\n"},
    {"SameKeyTwiceKeepsFirstPlaceAndLastValue", "[a]\nk=1\nm=2\nk=3\n", true,
     {{"a", "k", "3"}}, {}, "[a]\nk=3\nm=2\n\n"},
    {"KeysWithoutHeaderGoToUnnamedSection", "k=v\n;c\n", true, {{"", "k", "v"}}, {},
     "[]\n;c\nk=v\n\n"},
    {"OnlyCommentsAndBlankLines", "; one\n\n# two\n\n\n", false, {}, {}, "; one\n; two\n\n"},
    {"LookupIgnoresLetterCase", "[Config]\nIP=1.2.3.4\nip=5\n", true,
     {{"config", "ip", "5"}, {"CONFIG", "Ip", "5"}}, {}, "[Config]\nIP=5\n\n"},
    {"SecondHeaderOfKnownSectionStaysEmpty", "[a]\nk=1\n[A]\nm=2\n;c\n", true,
     {{"a", "m", "2"}}, {}, "[a]\n;c\nk=1\nm=2\n\n[A]\n\n"},
    {"CrLfAndLastLineWithoutLineFeed", "[a]\r\nk=v\r\n\r\nm=w", true,
     {{"a", "k", "v"}, {"a", "m", "w"}}, {}, "[a]\nk=v\nm=w\n\n"},
    // Every CR before a LF goes, so the saved form reads back the same.
    {"AllCarriageReturnsBeforeLineFeedRemoved", "[a]\nk=v\r\r\n;c\r\r\r\nm=w\rx\r\n", true,
     {{"a", "k", "v"}, {"a", "m", "w\rx"}}, {}, "[a]\n;c\nk=v\nm=w\rx\n\n"},
    {"LineOfCarriageReturnsIsBlank", "[a]\n\r\r\nk=v\n", true, {{"a", "k", "v"}}, {},
     "[a]\nk=v\n\n"},
    {"LineWithoutMarkerSkipped", "[a]\njunk\nk=v\n", true, {{"a", "k", "v"}}, {},
     "[a]\nk=v\n\n"},
    {"DoubleByteNamesAreNotCaseFolded", "[a]\nk\xB0\x41=1\nk\xB0\x61=2\n", true,
     {{"a", "k\xB0\x41", "1"}, {"a", "k\xB0\x61", "2"}}, {},
     "[a]\nk\xB0\x41=1\nk\xB0\x61=2\n\n"},
    {"EmptyFile", "", false, {}, {}, ""},
    // A load that stops keeps the rest of the file, byte for byte, behind the
    // document.
    {"TabStopsLoadAndTailIsKept", "[a]\nx=1\n\ty=2\r\nz=3\n", true,
     {{"a", "x", "1"}, {"a", "z", std::nullopt}}, {}, "[a]\nx=1\n\n\ty=2\r\nz=3\n"},
    {"ChineseLineStopsLoad", "[a]\nx=1\n\xD6\xD0=2\nz=3", true, {{"a", "z", std::nullopt}}, {},
     "[a]\nx=1\n\n\xD6\xD0=2\nz=3"},
    {"ByteOrderMarkKeepsWholeFile", "\xEF\xBB\xBF[config]\nip=1.2.3.4\n", false,
     {{"config", "ip", std::nullopt}}, {}, "\xEF\xBB\xBF[config]\nip=1.2.3.4\n"},
    {"ChangesGoBeforeTheTail", "[a]\nx=1\n\x01junk\n", true, {},
     {{"a", "y", "2"}, {"b", "k", "v"}}, "[a]\nx=1\ny=2\n\n[b]\nk=v\n\n\x01junk\n"},
    // Changes: stored names keep their letters, new keys and sections go last.
    {"ChangedKeyKeepsStoredCapitals", "[Config]\nIP=1\n", true, {},
     {{"config", "ip", "2"}}, "[Config]\nIP=2\n\n"},
    {"MissingKeyAppendedAtEndOfSection", "[a]\nk=1\n\n[b]\nm=2\n", true, {},
     {{"a", "n", "3"}}, "[a]\nk=1\nn=3\n\n[b]\nm=2\n\n"},
    {"MissingSectionAppendedAfterAll", ";top\n[other]\nk=1\n", true, {},
     {{"config", "ip", "1.2.3.4"}}, ";top\n\n[other]\nk=1\n\n[config]\nip=1.2.3.4\n\n"},
};

// Fixture giving each parameter its own temporary folder.
class IniDocument : public ::testing::TestWithParam<IniCase> {
 protected:
  TempFolder folder_;
};

TEST_P(IniDocument, LoadsLooksUpAndSavesCanonically) {
  const IniCase& c = GetParam();
  const std::string path = folder_.File("test.ini");
  WriteBytes(path, c.file);

  IniFile ini(path);
  // Compared with EXPECT rather than ASSERT, so lookups and saving are still checked when the load
  // result differs.
  EXPECT_EQ(ini.LoadFile(), c.loadResult);
  for (const Lookup& lookup : c.lookups) {
    // The "<absent>" default makes a missing key distinguishable from one holding an empty value;
    // a nullopt lookup expects exactly that default back.
    const std::string got = ini.ReadString(lookup.section, lookup.key, "<absent>");
    EXPECT_EQ(got, lookup.value.value_or("<absent>"))
        << "[" << lookup.section << "] " << lookup.key;
  }
  for (const Change& change : c.changes) {
    EXPECT_TRUE(ini.WriteString(change.section, change.key, change.value, true));
  }
  // ASSERT stops the case here, because comparing file bytes after a failed save would report a
  // misleading difference.
  ASSERT_TRUE(ini.SaveFile());
  EXPECT_EQ(ReadBytes(path), c.saved);

  // A fresh IniFile reading the saved file must write it back byte for byte. Its LoadFile result
  // is ignored because cases such as ByteOrderMarkKeepsWholeFile load as false and still save
  // unchanged.
  IniFile again(path);
  again.LoadFile();
  ASSERT_TRUE(again.SaveFile());
  EXPECT_EQ(ReadBytes(path), c.saved);
}

// The generator names each instance after IniCase::name, so names must stay unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IniDocument, ::testing::ValuesIn(kIniCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
  const char* name;
  std::string file;
  std::string message;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Checks what LoadFile prints when it stops on a byte it does not accept.
class LoadStop : public ::testing::TestWithParam<StopCase> {};

// Stdout is captured only around LoadFile, so nothing else printed reaches the comparison.
TEST_P(LoadStop, PrintsTheFirstByteAsSignedNumber) {
  TempFolder folder;
  const std::string path = folder.File("test.ini");
  WriteBytes(path, GetParam().file);
  IniFile ini(path);
  ::testing::internal::CaptureStdout();
  ini.LoadFile();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), GetParam().message);
  EXPECT_FALSE(ini.LoadedWhole());
}

// The byte is printed as a signed char: 0xD6 is 214, which prints as 214 - 256 = -42, while 0x7F
// stays 127.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadStop,
    ::testing::Values(StopCase{"Tab", "[a]\n\tk=v\n", "Failing on char 9\n"},
                      StopCase{"GbkLeadByte", "\xD6\xD0\n", "Failing on char -42\n"},
                      StopCase{"Delete", "\x7F\n[a]\n", "Failing on char 127\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntegerCase {
  const char* name;
  std::string text;
  int32_t value;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class LeadingInteger : public ::testing::TestWithParam<IntegerCase> {};

// ParseLeadingInteger reads optional blanks, one sign, then digits, and stops at the first other
// character.
TEST_P(LeadingInteger, TakesSignAndDigitsAfterBlanks) {
  EXPECT_EQ(ParseLeadingInteger(GetParam().text), GetParam().value);
}

// Out-of-range values clamp to the int32_t limits rather than wrapping. A blank between sign and
// digits, as in "- 5", gives 0, and so do text without digits and the empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingInteger,
    ::testing::Values(IntegerCase{"Plain", "42", 42}, IntegerCase{"Negative", "-1", -1},
                      IntegerCase{"Plus", "+7", 7}, IntegerCase{"DigitsThenLetters", "3abc", 3},
                      IntegerCase{"LeadingBlanks", " \t 12", 12},
                      IntegerCase{"StopsAtSecondNumber", "3 4", 3},
                      IntegerCase{"Word", "true", 0}, IntegerCase{"Empty", "", 0},
                      IntegerCase{"SignOnly", "-", 0}, IntegerCase{"BlankAfterSign", "- 5", 0},
                      IntegerCase{"TooLarge", "99999999999", std::numeric_limits<int32_t>::max()},
                      IntegerCase{"TooSmall", "-99999999999", std::numeric_limits<int32_t>::min()},
                      IntegerCase{"Minimum", "-2147483648", std::numeric_limits<int32_t>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

// ReadBool and ReadInt parse stored text with the leading-integer rule, so "true" reads as 0 and
// therefore false, "2" reads as true, and "3rd" reads as 3.
TEST(IniValues, IntegersAndFlagsFollowTheLeadingIntegerRule) {
  // The path is never loaded or saved; every call here works on the in-memory document only.
  IniFile ini("unused.ini");
  ini.WriteString("s", "word", "true", true);
  ini.WriteString("s", "two", "2", true);
  ini.WriteString("s", "index", "3rd", true);
  EXPECT_FALSE(ini.ReadBool("s", "word", true));
  EXPECT_TRUE(ini.ReadBool("s", "two", false));
  EXPECT_TRUE(ini.ReadBool("s", "absent", true));
  EXPECT_EQ(ini.ReadInt("s", "index", 0), 3);
  EXPECT_EQ(ini.ReadInt("s", "absent", -1), -1);
  ini.WriteInt("s", "index", -1);
  // WriteInt and WriteBool store decimal text, so true is stored as "1" and -1 as "-1".
  ini.WriteBool("s", "two", true);
  EXPECT_EQ(ini.ReadString("s", "index", ""), "-1");
  EXPECT_EQ(ini.ReadString("s", "two", ""), "1");
}

// With create false, WriteString neither adds a missing section nor a missing key, and returns
// false for both.
TEST(IniValues, WriteWithoutCreateChangesNothingMissing) {
  IniFile ini("unused.ini");
  EXPECT_FALSE(ini.WriteString("s", "k", "v", false));
  EXPECT_TRUE(ini.SectionNames().empty());
  // The one appended section is index 0. Indexes 1 and -1 are out of range and give -1 or false
  // instead of failing.
  ini.AppendSection("s");
  EXPECT_FALSE(ini.WriteString("s", "k", "v", false));
  EXPECT_EQ(ini.FindKey(0, "k"), -1);
  EXPECT_EQ(ini.FindKey(1, "k"), -1);
  EXPECT_EQ(ini.FindKey(-1, "k"), -1);
  EXPECT_FALSE(ini.AddSectionComment(1, "c"));
  EXPECT_FALSE(ini.AddSectionComment(std::string_view("none"), "c"));
}

// WriteWideString takes UTF-8 and stores code page 936 bytes; ReadString returns those stored
// bytes unchanged, and ReadWideString converts them back to UTF-8.
TEST(IniValues, TextIsStoredInCodePage936) {
  IniFile ini("unused.ini");
  ini.WriteWideString("config", "user", "张三", true);
  EXPECT_EQ(ini.ReadString("config", "user", ""), "\xD5\xC5\xC8\xFD");
  EXPECT_EQ(ini.ReadWideString("config", "user", ""), "张三");
  // A default given for a missing key comes back unconverted.
  EXPECT_EQ(ini.ReadWideString("config", "absent", "默认"), "默认");
}

// A length and whether a value of that length survives the round trip.
struct LimitCase {
  const char* name;
  size_t repeat;
  bool kept;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Concatenates count copies of unit; a count of 0 gives an empty string.
std::string Repeat(std::string_view unit, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// 2047 bytes of code page 936 plus the terminator fit in 2048.
class WriteLimit : public ::testing::TestWithParam<LimitCase> {};

// Builds a value of exactly repeat bytes in code page 936: "中" takes 2 bytes, plus one "a" when
// repeat is odd. For 2047 that is 1023 × 2 + 1 = 2047 bytes. A value too long is stored empty
// rather than cut short.
TEST_P(WriteLimit, TooLongValueIsStoredEmpty) {
  IniFile ini("unused.ini");
  const std::string value = Repeat("中", GetParam().repeat / 2) + Repeat("a", GetParam().repeat % 2);
  ini.WriteWideString("s", "k", value, true);
  EXPECT_EQ(ini.ReadWideString("s", "k", "x"), GetParam().kept ? value : "");
}

INSTANTIATE_TEST_SUITE_P(Bytes, WriteLimit,
                         ::testing::Values(LimitCase{"Exactly2047", 2047, true},
                                           LimitCase{"Exactly2048", 2048, false},
                                           LimitCase{"SixThousand", 6000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 4095 UTF-16 units plus the terminator fit in 4096.
class ReadLimit : public ::testing::TestWithParam<LimitCase> {};

// The stored value is plain ASCII, so each byte becomes one UTF-16 unit when read wide. 4095 units
// fit, while 4096 reads as empty instead of as the default.
TEST_P(ReadLimit, TooLongStoredValueReadsEmpty) {
  IniFile ini("unused.ini");
  const std::string stored(GetParam().repeat, 'a');
  ini.WriteString("s", "k", stored, true);
  EXPECT_EQ(ini.ReadWideString("s", "k", "x"), GetParam().kept ? stored : "");
}

INSTANTIATE_TEST_SUITE_P(Units, ReadLimit,
                         ::testing::Values(LimitCase{"Exactly4095", 4095, true},
                                           LimitCase{"Exactly4096", 4096, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixture for the save and load paths that touch the file system.
class IniFileOnDisk : public ::testing::Test {
 protected:
  TempFolder folder_;
  // Initialized after folder_ because members are built in declaration order; placed above
  // folder_, this would call File on an unbuilt folder.
  std::string path_ = folder_.File("config.ini");
};

// LoadFile on a missing file returns false and leaves the values already in memory alone.
TEST_F(IniFileOnDisk, MissingFileLeavesDocumentAsItWas) {
  IniFile ini(path_);
  ini.WriteString("a", "k", "v", true);
  EXPECT_FALSE(ini.LoadFile());
  EXPECT_EQ(ini.ReadString("a", "k", ""), "v");
}

TEST_F(IniFileOnDisk, SaveIntoMissingFolderFails) {
  IniFile ini(folder_.File("no/such/folder/config.ini"));
  ini.WriteString("a", "k", "v", true);
  EXPECT_FALSE(ini.SaveFile());
}

// With the file made read-only, SaveFile must fail and leave the old bytes in place.
TEST_F(IniFileOnDisk, ReadOnlyFileIsNotReplaced) {
  WriteBytes(path_, "[a]\nk=old\n");
  chmod(path_.c_str(), 0444);
  IniFile ini(path_);
  ini.LoadFile();
  ini.WriteString("a", "k", "new", true);
  EXPECT_FALSE(ini.SaveFile());
  EXPECT_EQ(ReadBytes(path_), "[a]\nk=old\n");
}

// After a save the mode set before it is still there, and the folder holds only config.ini, so no
// temporary file is left behind.
TEST_F(IniFileOnDisk, SaveKeepsPermissionsAndLeavesNoTemporaryFile) {
  WriteBytes(path_, "[a]\nk=old\n");
  chmod(path_.c_str(), 0640);
  IniFile ini(path_);
  ini.LoadFile();
  ini.WriteString("a", "k", "new", true);
  ASSERT_TRUE(ini.SaveFile());
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  // The 07777 mask keeps the setuid, setgid and sticky bits along with the permission bits, so a
  // change to any of them fails the check.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

// Saving through a symbolic link leaves the link as a link and writes the new content into the
// file it points to.
TEST_F(IniFileOnDisk, SaveThroughSymbolicLinkReplacesTheLinkedFile) {
  const std::string real = folder_.File("real.ini");
  WriteBytes(real, "[a]\nk=old\n");
  std::filesystem::create_symlink(real, path_);
  IniFile ini(path_);
  ini.LoadFile();
  ini.WriteString("a", "k", "new", true);
  ASSERT_TRUE(ini.SaveFile());
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(ReadBytes(real), "[a]\nk=new\n\n");
}

}  // namespace
}  // namespace quarnel
