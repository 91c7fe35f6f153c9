#include "core/report/csv_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "temp_folder.h"

namespace quarnel {
namespace {

struct FieldCase {
  const char* name;
  std::string text;
  std::string written;
};

class CsvFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, QuotesOnlyWhatNeedsIt) { EXPECT_EQ(CsvField(GetParam().text), GetParam().written); }

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTest,
    ::testing::Values(FieldCase{"plain", "A01", "A01"}, FieldCase{"empty", "", ""},
                      FieldCase{"chinese", "罐号", "罐号"}, FieldCase{"spaces", " a b ", " a b "},
                      FieldCase{"comma", "A,01", "\"A,01\""},
                      FieldCase{"quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"carriage_return", "a\rb", "\"a\rb\""},
                      FieldCase{"line_feed", "a\nb", "\"a\nb\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvBytes, GbkRecordsEndedWithCrLfWithoutByteOrderMark) {
  const std::string bytes = CsvBytes({{"序号", "罐号", "03.01", "03.02"}, {"1", "A01", "120", "0"}});
  EXPECT_EQ(bytes,
            "\xD0\xF2\xBA\xC5,\xB9\xDE\xBA\xC5,03.01,03.02\r\n"
            "1,A01,120,0\r\n");
}

TEST(CsvBytes, NameWithCommaAndQuoteIsQuoted) {
  EXPECT_EQ(CsvBytes({{"1", "A,\"1\"", "5"}}), "1,\"A,\"\"1\"\"\",5\r\n");
}

TEST(WriteCsvFile, ReplacesTheFileWhole) {
  testing::TempFolder folder;
  const std::string path = folder.File("打料历史.csv");
  testing::WriteBytes(path, "old content that is longer than the new one\r\n");
  EXPECT_EQ(WriteCsvFile(path, {{"a", "b"}}), "");
  EXPECT_EQ(testing::ReadBytes(path), "a,b\r\n");
}

TEST(WriteCsvFile, FailureGivesAReasonAndKeepsTheEarlierFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser from creating files";
  testing::TempFolder folder;
  const std::string path = folder.File("report.csv");
  testing::WriteBytes(path, "earlier\r\n");
  chmod(folder.path().c_str(), 0555);
  const std::string reason = WriteCsvFile(path, {{"new"}});
  chmod(folder.path().c_str(), 0755);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(testing::ReadBytes(path), "earlier\r\n");
}

TEST(WriteCsvFile, MissingFolderGivesAReason) {
  testing::TempFolder folder;
  EXPECT_FALSE(WriteCsvFile(folder.File("no/such/folder/report.csv"), {{"x"}}).empty());
}

}  // namespace
}  // namespace quarnel
