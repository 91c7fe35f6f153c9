#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "tables/base_tables.h"
#include "tables/cache_file_name.h"
#include "tables/cache_layout.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

using testing::Bytes;
using testing::MakeArchiveRecord;

constexpr size_t kFileSize = kCacheDataBytes + 4;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A data part with a recognisable pattern and its checksum behind it.
Bytes CacheImage(size_t dataSize, uint8_t seed) {
  Bytes image(dataSize + 4);
  for (size_t i = 0; i < dataSize; i += 997) image[i] = static_cast<uint8_t>(seed + i);
  PutU32(image.data() + dataSize, FileChecksum(image.data(), dataSize));
  return image;
}

Bytes LoadedData(const std::string& user) {
  BaseTables tables;
  tables.Allocate();
  if (!tables.LoadCache(user)) return {};
  return Bytes(tables.CachedTables(), tables.CachedTables() + kCacheDataBytes);
}

bool IsFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class CacheFileTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    tables_.Allocate();
  }
  void AddRecord(uint32_t serial) {
    const Bytes r = MakeArchiveRecord(kShortRecordSize, 1, serial);
    tables_.StoreShortRecords(r.data(), 1);
  }
  Bytes Data() const { return Bytes(tables_.CachedTables(), tables_.CachedTables() + kCacheDataBytes); }
  BaseTables tables_;
};

TEST_F(CacheFileTest, SaveWritesChecksummedFileAndLoadRestoresIt) {
  AddRecord(1);
  ASSERT_TRUE(tables_.SaveCache("alice"));
  EXPECT_FALSE(tables_.ArchivesChanged());
  EXPECT_EQ(Entries(), std::vector<std::string>{"alice.bin"});  // no backup left behind
  const Bytes file = ReadFile("alice.bin");
  ASSERT_EQ(file.size(), kFileSize);
  EXPECT_EQ(GetU32(file.data() + kCacheDataBytes), FileChecksum(file.data(), kCacheDataBytes));
  EXPECT_EQ(LoadedData("alice"), Data());
}

TEST_F(CacheFileTest, CorruptCacheIsRestoredFromTheBackup) {
  const Bytes backup = CacheImage(kCacheDataBytes, 7);
  Bytes corrupt = backup;
  corrupt[5000] ^= 1;
  WriteFile("alice.bin", corrupt);
  WriteFile("alice.bak", backup);
  ASSERT_TRUE(tables_.LoadCache("alice"));
  EXPECT_EQ(Data(), Bytes(backup.begin(), backup.begin() + kCacheDataBytes));
  EXPECT_EQ(Entries(), std::vector<std::string>{"alice.bin"});
  EXPECT_EQ(ReadFile("alice.bin"), backup);
}

TEST_F(CacheFileTest, ValidCacheWinsOverBackup) {
  const Bytes cache = CacheImage(kCacheDataBytes, 1), backup = CacheImage(kCacheDataBytes, 2);
  WriteFile("alice.bin", cache);
  WriteFile("alice.bak", backup);
  ASSERT_TRUE(tables_.LoadCache("alice"));
  EXPECT_EQ(Data(), Bytes(cache.begin(), cache.begin() + kCacheDataBytes));
}

struct BadFile {
  const char* name;
  Bytes content;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadCacheFileTest : public testing::TempDirTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadCacheFileTest, IsIgnoredAndTablesStayZero) {
  WriteFile("alice.bin", GetParam().content);
  BaseTables tables;
  tables.Allocate();
  EXPECT_FALSE(tables.LoadCache("alice"));
  EXPECT_EQ(Bytes(tables.CachedTables(), tables.CachedTables() + kCacheDataBytes), Bytes(kCacheDataBytes, 0));
}

// A start on tables that were in use: neither their bytes nor the bad file's stay.
TEST_P(BadCacheFileTest, StartLeavesTablesZero) {
  WriteFile("alice.bin", GetParam().content);
  BaseTables tables;
  tables.Allocate();
  const Bytes r = MakeArchiveRecord(kShortRecordSize, 1, 9);
  tables.StoreShortRecords(r.data(), 1);
  EXPECT_FALSE(tables.AllocateAndLoadCache("alice"));
  EXPECT_EQ(Bytes(tables.CachedTables(), tables.CachedTables() + kCacheDataBytes), Bytes(kCacheDataBytes, 0));
}

Bytes WithBadChecksum() {
  Bytes b = CacheImage(kCacheDataBytes, 3);
  b.back() ^= 0xFF;
  return b;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCacheFileTest,
                         ::testing::Values(BadFile{"Empty", {}}, BadFile{"OnlyChecksum", CacheImage(0, 0)},
                                           BadFile{"OneByteShort", CacheImage(kCacheDataBytes - 1, 4)},
                                           BadFile{"OneByteLong", CacheImage(kCacheDataBytes + 1, 4)},
                                           BadFile{"UpperReadLimit", CacheImage(2687616, 4)},
                                           BadFile{"BadChecksum", WithBadChecksum()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheFileTest, FailedBackupWriteKeepsFlagAndOldCache) {
  AddRecord(1);
  ASSERT_TRUE(tables_.SaveCache("alice"));
  const Bytes before = ReadFile("alice.bin");
  std::filesystem::create_directory("alice.bak");  // the backup cannot be written
  AddRecord(2);
  EXPECT_FALSE(tables_.SaveCache("alice"));
  EXPECT_TRUE(tables_.ArchivesChanged());
  EXPECT_EQ(ReadFile("alice.bin"), before);
}

TEST_F(CacheFileTest, FailedReplaceLeavesAValidBackupThatLoads) {
  std::filesystem::create_directories("alice.bin/occupied");  // the rename cannot replace it
  AddRecord(3);
  EXPECT_FALSE(tables_.SaveCache("alice"));
  EXPECT_TRUE(tables_.ArchivesChanged());
  EXPECT_EQ(LoadedData("alice"), Data());
}

TEST_F(CacheFileTest, SaveReplacesAnEarlierCache) {
  AddRecord(1);
  ASSERT_TRUE(tables_.SaveCache("alice"));
  AddRecord(2);
  ASSERT_TRUE(tables_.SaveCache("alice"));
  EXPECT_EQ(LoadedData("alice"), Data());
}

// User names reach the file system; none may leave the current directory.
class HostileNameTest : public testing::TempDirTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostileNameTest, CacheFileStaysInTheCurrentDirectory) {
  std::filesystem::create_directory("sub");
  std::filesystem::current_path("sub");
  BaseTables tables;
  tables.Allocate();
  const Bytes r = MakeArchiveRecord(kShortRecordSize, 1, 1);
  tables.StoreShortRecords(r.data(), 1);
  const std::string user = GetParam();
  ASSERT_TRUE(tables.SaveCache(user));
  std::filesystem::current_path(dir_);
  EXPECT_EQ(Entries(), std::vector<std::string>{"sub"});  // nothing written outside
  std::filesystem::current_path("sub");
  EXPECT_TRUE(IsFile(CacheFileName(user)));
  EXPECT_EQ(LoadedData(user).size(), kCacheDataBytes);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values("../../evil", "/tmp/evil", "..", "a\\b", ".hidden", "x\ny", "ok%2Fname",
                                           "\xD5\xC5\xC8\xFD\xB7\xE1"));

struct NameCase {
  std::string user;
  std::string file;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.file; }

class CacheFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CacheFileNameTest, Encoding) { EXPECT_EQ(CacheFileName(GetParam().user), GetParam().file); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CacheFileNameTest,
    ::testing::Values(NameCase{"alice", "alice.bin"}, NameCase{"user.name-1", "user.name-1.bin"},
                      NameCase{"\xD5\xC5\xC8\xFD", "\xD5\xC5\xC8\xFD.bin"},  // GBK kept
                      NameCase{"a/b", "a%2Fb.bin"}, NameCase{"a\\b", "a%5Cb.bin"}, NameCase{"..", "%2E..bin"},
                      NameCase{".x.y", "%2Ex.y.bin"}, NameCase{"100%", "100%25.bin"},
                      NameCase{"a%2Fb", "a%252Fb.bin"}, NameCase{"tab\tx", "tab%09x.bin"},
                      NameCase{"del\x7F", "del%7F.bin"}, NameCase{"", ""}));

TEST(CacheFileName, BackupUsesTheSameStem) { EXPECT_EQ(CacheBackupFileName("a/b"), "a%2Fb.bak"); }

}  // namespace
}  // namespace pelmark
