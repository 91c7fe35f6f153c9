#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>

#include "directory/error_log.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

std::string ToGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = utf8, out(utf8.size() * 2, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size(), dstLeft = out.size();
  EXPECT_NE(iconv(cd, &src, &srcLeft, &dst, &dstLeft), static_cast<size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - dstLeft);
  return out;
}

std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return t;
}

struct EntryCase {
  std::tm time;
  std::string expected;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.expected.substr(0, c.expected.find("  ")); }

class ErrorLogEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ErrorLogEntryTest, TimeWithoutLeadingZeros) {
  EXPECT_EQ(FormatErrorLogEntry(GetParam().time, "msg"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorLogEntryTest,
                         ::testing::Values(EntryCase{LocalTime(2024, 3, 7, 9, 5, 3), "2024-3-7 9:5:3  msg\r\n"},
                                           EntryCase{LocalTime(2025, 12, 31, 23, 59, 59), "2025-12-31 23:59:59  msg\r\n"},
                                           EntryCase{LocalTime(2026, 1, 1, 0, 0, 0), "2026-1-1 0:0:0  msg\r\n"}));

TEST(ErrorLog, SocketMessageIsTheGbkText) {
  EXPECT_EQ(std::string(kSocketOpenFailedMessage), ToGbk("打开端口8089错误!"));
}

class ErrorLogFileTest : public testing::TempDirTest {};

TEST_F(ErrorLogFileTest, EntriesAreAppended) {
  std::tm t = LocalTime(2024, 3, 7, 9, 5, 3);
  const std::time_t when = std::mktime(&t);
  const std::string path = (dir_ / "clienterror.log").string();
  ASSERT_TRUE(AppendErrorLog(path, kSocketOpenFailedMessage, when));
  ASSERT_TRUE(AppendErrorLog(path, "second", when));
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "2024-3-7 9:5:3  " + std::string(kSocketOpenFailedMessage) + "\r\n2024-3-7 9:5:3  second\r\n");
}

TEST(ErrorLog, LivesBesideTheExecutableNotInTheCurrentDirectory) {
  unsetenv(kErrorLogVariable);
  const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(std::filesystem::path(ErrorLogPath()), exeDir / "clienterror.log");
}

TEST(ErrorLog, AnAbsolutePathInTheEnvironmentReplacesTheFolderOfTheExecutable) {
  setenv(kErrorLogVariable, "/var/tmp/state/quarnel/clienterror.log", 1);
  EXPECT_EQ(ErrorLogPath(), "/var/tmp/state/quarnel/clienterror.log");
  setenv(kErrorLogVariable, "relative/clienterror.log", 1);  // not a place to rely on
  const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(std::filesystem::path(ErrorLogPath()), exeDir / "clienterror.log");
  unsetenv(kErrorLogVariable);
}

}  // namespace
}  // namespace pelmark
