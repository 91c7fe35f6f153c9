// Which key the stored passwords of a run use: the user's outside a portable
// folder, the one beside a portable folder's config.ini otherwise, and the
// user's key of earlier versions copied there when it opens the folder's
// passwords.
#include "core/settings/key_placement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/settings/password_protection.h"
#include "core/settings/settings_file.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A folder "work" with a config.ini, its user's home in "home".
FileLocations Portable(const TempFolder& folder) {
  // Only the folder is made here; configInWorkingFolder tells resolution that config.ini sits in
  // it, and each case writes that file itself.
  std::filesystem::create_directories(folder.path() / "work");
  LocationInputs inputs;
  inputs.workingFolder = folder.File("work");
  inputs.configInWorkingFolder = true;
  inputs.home = folder.File("home");
  return ResolveFileLocations(inputs);
}

// config.ini with its passwords sealed with the key at keyPath.
void Seal(const FileLocations& where, const std::string& keyPath) {
  // WriteSettings seals the password with the key at keyPath, so the file ends up holding a sealed
  // value tied to that key.
  ClientSettings settings;
  settings.password = "demo1234";
  SettingsLocation location;
  location.iniPath = where.configFile;
  location.keyPath = keyPath;
  ASSERT_TRUE(WriteSettings(settings, location));
}

// Protect creates the key file at path when none exists; the sealed result is discarded.
void MakeKey(const std::string& path) {
  ASSERT_TRUE(PasswordProtector(path).Protect("makes the key").has_value());
}

TEST(KeyPlacement, APortableFolderKeepsItsKeyBesideItsSettings) {
  enum class Earlier { kNone, kOpensTheFolder, kAnotherKey };
  struct Case {
    const char* name;
    bool besideKey;      // the folder has its own key already
    bool sealed;         // config.ini holds sealed passwords
    Earlier earlierKey;  // the user's key of earlier versions
    bool copied;
  };
  // Only the case sealed with the user's earlier key and having no key beside it expects a copy.
  // Every case expects the key beside config.ini and folder-level access.
  const Case cases[] = {
      {"a fresh folder", false, false, Earlier::kNone, false},
      {"its own key", true, true, Earlier::kOpensTheFolder, false},
      {"sealed by an earlier version with the user's key", false, true, Earlier::kOpensTheFolder, true},
      {"the user's key does not open it", false, true, Earlier::kAnotherKey, false},
      {"nothing sealed", false, false, Earlier::kOpensTheFolder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const FileLocations where = Portable(folder);
    const std::string sealedWith = c.besideKey ? where.keyFile : where.earlierKeyFile;
    if (c.sealed) {
      // Sealing with a key elsewhere leaves a user key that cannot open the folder's passwords, so
      // nothing must be copied.
      Seal(where, c.earlierKey == Earlier::kAnotherKey ? folder.File("elsewhere/secret.key") : sealedWith);
    } else {
      WriteBytes(where.configFile, "[config]\npassport=clear\n");
    }
    // The keys are made after sealing. Where sealing already created one of them, MakeKey loads it
    // instead of making a new one.
    if (c.besideKey) MakeKey(where.keyFile);
    if (c.earlierKey != Earlier::kNone) MakeKey(where.earlierKeyFile);
    // Kept so the test can show that an existing key beside the folder is never overwritten.
    const std::string besideBefore = c.besideKey ? ReadBytes(where.keyFile) : "";

    const KeyPlacement placement = PlaceSecretKey(where);
    EXPECT_EQ(placement.keyFile, where.keyFile);
    EXPECT_EQ(placement.access, KeyFileAccess::kAsItsFolder);
    EXPECT_EQ(placement.copiedEarlierKey, c.copied);
    EXPECT_TRUE(placement.copyError.empty());
    if (c.copied) {
      EXPECT_EQ(ReadBytes(where.keyFile), ReadBytes(where.earlierKeyFile));
      struct stat info {};
      ASSERT_EQ(stat(where.keyFile.c_str(), &info), 0);
      // The copied key is owner-only, 0600, whatever the folder's own mode.
      EXPECT_EQ(info.st_mode & 0777, 0600u);
    } else if (c.besideKey) {
      EXPECT_EQ(ReadBytes(where.keyFile), besideBefore);
    } else {
      EXPECT_FALSE(std::filesystem::exists(where.keyFile)) << "made at the first write, not here";
    }
    // The earlier key is copied, not moved, so it must still exist.
    if (c.earlierKey != Earlier::kNone) {
      EXPECT_TRUE(std::filesystem::exists(where.earlierKeyFile));
    }
  }
}

// Without a portable folder the key stays under the home folder's .config/quarnel, and only an
// owner-only file is accepted.
TEST(KeyPlacement, OutsideAPortableFolderTheUsersKeyStaysWhereItIs) {
  LocationInputs inputs;
  inputs.workingFolder = "/srv/work";
  inputs.home = "/home/li";
  const KeyPlacement placement = PlaceSecretKey(ResolveFileLocations(inputs));
  EXPECT_EQ(placement.keyFile, "/home/li/.config/quarnel/secret.key");
  EXPECT_EQ(placement.access, KeyFileAccess::kOwnerOnly);
  EXPECT_FALSE(placement.copiedEarlierKey);
}

TEST(KeyPlacement, AFolderThatCannotTakeTheKeyUsesTheUsersKeyThisRun) {
  // Skipped as root, because the read-only folder below would not stop the copy.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempFolder folder;
  const FileLocations where = Portable(folder);
  MakeKey(where.earlierKeyFile);
  Seal(where, where.earlierKeyFile);
  // Mode 0500 makes the working folder unwritable so the copy fails. It is restored to 0700 right
  // after PlaceSecretKey so TempFolder can remove the folder.
  chmod(folder.File("work").c_str(), 0500);
  const KeyPlacement placement = PlaceSecretKey(where);
  chmod(folder.File("work").c_str(), 0700);
  // When the copy fails, the run falls back to the earlier key with owner-only access and reports
  // why in copyError.
  EXPECT_EQ(placement.keyFile, where.earlierKeyFile);
  EXPECT_EQ(placement.access, KeyFileAccess::kOwnerOnly);
  EXPECT_FALSE(placement.copyError.empty());
  EXPECT_FALSE(std::filesystem::exists(where.keyFile));
}

}  // namespace
}  // namespace quarnel
