// Section "map" of config.ini: defaults for what is missing, the access key
// stored protected, values kept from read to write.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/password_protection.h"
#include "core/settings/settings_file.h"
#include "core/settings/tests/settings_file_fixture.h"

namespace quarnel {
namespace {

using testing::WriteBytes;

// Returns the text from header up to and including the newline before the first blank line. For
// "[map]\nak=\n\nx" that is "[map]\nak=\n". The match is case-sensitive, and "<absent>" stands for
// a missing header.
std::string SectionOf(const std::string& file, const std::string& header) {
  const size_t start = file.find(header + "\n");
  if (start == std::string::npos) return "<absent>";
  const size_t end = file.find("\n\n", start);
  return file.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

// Each test gets a fresh config.ini and its own per-user config folder.
class MapSection : public testing::SettingsFileFixture {};

TEST_F(MapSection, MissingSectionGivesDefaultsAndIsWrittenWithThem) {
  ClientSettings settings = ReadFrom("[config]\nip=10.0.0.1\n");
  EXPECT_EQ(settings.map, MapSettings{});
  EXPECT_EQ(settings.map.tileUrl, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
  EXPECT_EQ(settings.map.tileDatum, "WGS84");
  // The read leaves the file as it was; the write at exit adds the section.
  EXPECT_EQ(SectionOf(File(), "[map]"), "<absent>");
  // Cleared so that the missing key file checked below depends on the empty access key alone.
  settings.databasePassword = "";
  ASSERT_TRUE(WriteSettings(settings, where_));
  EXPECT_EQ(SectionOf(File(), "[map]"),
            "[map]\ntileurl=https://tile.openstreetmap.org/{z}/{x}/{y}.png\ntiledatum=WGS84\nak=\n"
            "conversionurl=\nsearchurl=\n");
  // An empty access key needs no protection key.
  EXPECT_FALSE(std::filesystem::exists(where_.keyPath));
}

// A map section with its own capitals and a clear access key. The write must keep the names as
// stored and replace the key with its protected form.
TEST_F(MapSection, ValuesSurviveAndAClearAccessKeyIsProtectedAtTheNextWrite) {
  const ClientSettings settings =
      ReadFrom("[config]\nip=10.0.0.1\n[MAP]\nTileUrl=http://tiles.local/{z}/{x}/{y}.png\ntiledatum=GCJ02\n"
               "ak=K7pLm2Nx9QvR4tWz8YbC3dFh6JgS5aEu\nconversionurl=http://127.0.0.1:9/geoconv/v1/\n"
               "searchurl=http://127.0.0.1:9/search\n");
  EXPECT_EQ(settings.map.tileUrl, "http://tiles.local/{z}/{x}/{y}.png");
  EXPECT_EQ(settings.map.tileDatum, "GCJ02");
  EXPECT_EQ(settings.map.accessKey, "K7pLm2Nx9QvR4tWz8YbC3dFh6JgS5aEu");
  EXPECT_EQ(settings.map.conversionUrl, "http://127.0.0.1:9/geoconv/v1/");
  EXPECT_EQ(settings.map.placeSearchUrl, "http://127.0.0.1:9/search");

  ASSERT_TRUE(WriteSettings(settings, where_));
  const std::string file = File();
  EXPECT_EQ(file.find("K7pLm2Nx9QvR4tWz8YbC3dFh6JgS5aEu"), std::string::npos);
  EXPECT_NE(file.find("\nak=" + std::string(kProtectedPrefix)), std::string::npos);
  // The stored section and key names keep their capitals in the rewritten file.
  EXPECT_NE(file.find("[MAP]\nTileUrl=http://tiles.local/"), std::string::npos);

  // Reading back unprotects the access key, so the map settings compare equal to what was written.
  ClientSettings again;
  ReadSettings(again, where_);
  EXPECT_EQ(again.map, settings.map);
}

// A file where the config folder should be blocks creating the protection key, so the write keeps
// the old stored value rather than storing the new key in clear.
TEST_F(MapSection, WithoutProtectionKeyTheStoredAccessKeyStays) {
  WriteBytes(folder_.File("config-home"), "a file where the folder should be");
  ClientSettings settings = ReadFrom("[map]\nak=old\n");
  settings.map.accessKey = "new access key";
  ASSERT_TRUE(WriteSettings(settings, where_));
  EXPECT_NE(File().find("\nak=old\n"), std::string::npos);
  EXPECT_EQ(File().find("new access key"), std::string::npos);
}

}  // namespace
}  // namespace quarnel
