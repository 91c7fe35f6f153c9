// Section "alarm" of config.ini, read and written with the other settings.
#include <gtest/gtest.h>

#include "core/settings/settings_file.h"
#include "core/settings/tests/settings_file_fixture.h"

namespace quarnel {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class AlarmSection : public testing::SettingsFileFixture {};

TEST_F(AlarmSection, ReadsItsKeysWithDefaultsAndBounds) {
  struct Case {
    const char* name;
    std::string file;
    AlarmSettings expected;
  };
  const std::vector<Case> cases = {
      {"no file", "", {5, 100, true, false}},
      {"only [config]", "[config]\nip=10.0.0.1\n", {5, 100, true, false}},
      {"every key", "[alarm]\nMarginPercent=8\nMarginMinimum=250\nNotice=0\nSound=1\n", {8, 250, false, true}},
      {"keys in capitals", "[ALARM]\nmarginpercent=3\nSOUND=1\n", {3, 100, true, true}},
      {"out of range", "[alarm]\nMarginPercent=250\nMarginMinimum=-40\n", {100, 0, true, false}},
      {"negative share", "[alarm]\nMarginPercent=-1\n", {0, 100, true, false}},
      {"zero margin", "[alarm]\nMarginPercent=0\nMarginMinimum=0\n", {0, 0, true, false}},
      {"forecast alarm off", "[alarm]\nForecastHours=0\n", {5, 100, true, false, 0}},
      {"forecast a day ahead", "[alarm]\nForecastHours=24\n", {5, 100, true, false, 24}},
      {"forecast out of range", "[alarm]\nForecastHours=99999\n", {5, 100, true, false, 720}},
      {"forecast negative", "[alarm]\nForecastHours=-3\n", {5, 100, true, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(where_.iniPath, c.file);
    ClientSettings settings;
    settings.alarm = {1, 2, false, true};
    ReadSettings(settings, where_);
    EXPECT_EQ(settings.alarm, c.expected);
  }
}

TEST_F(AlarmSection, IsWrittenAfterConfigAndReadBack) {
  WriteBytes(where_.iniPath, "[config]\nip=10.0.0.1\n");
  ClientSettings settings;
  ReadSettings(settings, where_);
  settings.alarm = {7, 300, false, true};
  ASSERT_TRUE(WriteSettings(settings, where_));
  const std::string file = ReadBytes(where_.iniPath);
  const size_t config = file.find("[config]\n");
  const size_t alarm = file.find("\n[alarm]\nMarginPercent=7\nMarginMinimum=300\nNotice=0\nSound=1\n");
  ASSERT_NE(alarm, std::string::npos) << file;
  EXPECT_LT(config, alarm);

  ClientSettings again;
  ReadSettings(again, where_);
  EXPECT_EQ(again, settings);
}

}  // namespace
}  // namespace quarnel
