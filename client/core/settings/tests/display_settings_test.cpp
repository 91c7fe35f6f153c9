// Section "display" of config.ini, read and written with the other settings.
#include <gtest/gtest.h>

#include "core/settings/settings_file.h"
#include "core/settings/tests/settings_file_fixture.h"

namespace quarnel {
namespace {

using testing::WriteBytes;

class DisplaySection : public testing::SettingsFileFixture {};

TEST_F(DisplaySection, ReadsStuckHoursWithDefaultAndBounds) {
  struct Case {
    const char* name;
    std::string file;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"no file", "", 24},
      {"no section", "[config]\nip=10.0.0.1\n", 24},
      {"set", "[display]\nStuckHours=6\n", 6},
      {"zero", "[display]\nStuckHours=0\n", 1},
      {"negative", "[display]\nStuckHours=-5\n", 1},
      {"beyond a year", "[display]\nStuckHours=100000\n", 8760},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(where_.iniPath, c.file);
    ClientSettings settings;
    settings.display.stuckHours = 99;
    ReadSettings(settings, where_);
    EXPECT_EQ(settings.display.stuckHours, c.expected);
  }
}

TEST_F(DisplaySection, IsWrittenAndReadBack) {
  ClientSettings settings;
  settings.display.stuckHours = 48;
  ASSERT_TRUE(WriteSettings(settings, where_));
  ClientSettings read;
  ReadSettings(read, where_);
  EXPECT_EQ(read.display.stuckHours, 48);
}

}  // namespace
}  // namespace quarnel
