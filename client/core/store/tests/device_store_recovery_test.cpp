// An unreadable local database is kept aside and replaced by a fresh one.
#include "core/store/device_store_recovery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPassword = "Trv8Lq2Wm5Zc";

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A database made with another password, with one row in it.
void MakeForeignDatabase(const fs::path& path) {
  DeviceStore other;
  ASSERT_TRUE(other.OpenDeviceStore(path, "another password"));
  test::LiveRecord r;
  r.WithId(test::TestId(7)).Tank("T7");
  ASSERT_TRUE(other.UpdateLiveValues(r.data()));
}

TEST(DeviceStoreRecovery, AReadableFileOpensAsItIs) {
  test::TempDir dir;
  const fs::path path = dir.path() / "Database.db";
  {
    DeviceStore first;
    ASSERT_TRUE(first.OpenDeviceStore(path, kPassword));
  }
  DeviceStore store;
  const DeviceStoreOpening opening = OpenDeviceStoreOrSetAside(store, path, kPassword, "20260101-120000");
  EXPECT_TRUE(opening.opened);
  EXPECT_TRUE(opening.setAside.empty());
  EXPECT_TRUE(opening.statusText.empty());
}

TEST(DeviceStoreRecovery, UnreadableFilesAreKeptAsideAndReplaced) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  } cases[] = {
      {"damaged", [](const fs::path& p) { WriteFile(p, std::string(4096, '\x5A')); }},
      {"other password", MakeForeignDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const fs::path path = dir.path() / "Database.db";
    c.make(path);
    const std::string before = ReadFile(path);
    DeviceStore store;
    const DeviceStoreOpening opening = OpenDeviceStoreOrSetAside(store, path, kPassword, "20260101-120000");
    ASSERT_TRUE(opening.opened);
    EXPECT_EQ(opening.setAside, dir.path() / "Database.db.unreadable-20260101-120000");
    EXPECT_EQ(ReadFile(opening.setAside), before);  // kept byte for byte
    EXPECT_NE(opening.statusText.find("Database.db.unreadable-20260101-120000"), std::string::npos);
    // The fresh table works.
    test::LiveRecord r;
    r.WithId(test::TestId(1)).Tank("A1");
    EXPECT_TRUE(store.UpdateLiveValues(r.data()));
    EXPECT_EQ(store.FindDeviceByTank("A1").tankNo, "A1");
  }
}

TEST(DeviceStoreRecovery, ATakenNameGetsANumber) {
  test::TempDir dir;
  const fs::path path = dir.path() / "Database.db";
  WriteFile(dir.path() / "Database.db.unreadable-S", "older");
  WriteFile(path, std::string(2048, '\x01'));
  DeviceStore store;
  const DeviceStoreOpening opening = OpenDeviceStoreOrSetAside(store, path, kPassword, "S");
  ASSERT_TRUE(opening.opened);
  EXPECT_EQ(opening.setAside, dir.path() / "Database.db.unreadable-S-2");
  EXPECT_EQ(ReadFile(dir.path() / "Database.db.unreadable-S"), "older");
}

TEST(DeviceStoreRecovery, AFolderThatCannotHoldTheFileIsReportedToo) {
  test::TempDir dir;
  WriteFile(dir.path() / "DataBase", "a file where the folder should be");
  DeviceStore store;
  const DeviceStoreOpening opening =
      OpenDeviceStoreOrSetAside(store, dir.path() / "DataBase" / "Database.db", kPassword, "S");
  EXPECT_FALSE(opening.opened);
  EXPECT_TRUE(opening.setAside.empty());
  EXPECT_FALSE(opening.statusText.empty());
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "DataBase"));
}

}  // namespace
}  // namespace quarnel
