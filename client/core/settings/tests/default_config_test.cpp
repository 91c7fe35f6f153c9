// The config.ini an installation ships as every user's first settings: read
// as the program reads it, it shows every device column in the demo's order
// and leaves the server for the user; a first save keeps it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/settings/settings_file.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(DefaultConfig, ShowsEveryColumnAndLeavesTheServerToTheUser) {
  TempFolder folder;
  const std::string shipped = ReadBytes(QUARNEL_DEFAULT_CONFIG);
  ASSERT_FALSE(shipped.empty()) << QUARNEL_DEFAULT_CONFIG;
  SettingsLocation where{folder.File("config.ini"), folder.File("secret.key")};
  WriteBytes(where.iniPath, shipped);

  ClientSettings settings;
  ASSERT_TRUE(ReadSettings(settings, where));
  EXPECT_EQ(settings.ip, "");
  EXPECT_EQ(settings.port, "18000");
  EXPECT_EQ(settings.user, "");
  const std::vector<int32_t> columns = {
      settings.serialColumn,       settings.companyColumn,      settings.workSiteColumn,
      settings.stateColumn,        settings.currentVolumeColumn, settings.mortarTypeColumn,
      settings.contactPhoneColumn, settings.detailColumn,       settings.onlineColumn,
      settings.instrumentNumberColumn, settings.locationColumn, settings.addressColumn,
      settings.alarmWeightColumn};
  // Positions 1 to 13, each once.
  EXPECT_EQ(std::set<int32_t>(columns.begin(), columns.end()).size(), columns.size());
  EXPECT_EQ(*std::min_element(columns.begin(), columns.end()), 1);
  EXPECT_EQ(*std::max_element(columns.begin(), columns.end()), 13);
  EXPECT_EQ(settings.historyYMax, 30000);
  EXPECT_EQ(settings.map, MapSettings{});
  EXPECT_EQ(settings.alarm, AlarmSettings{});
  EXPECT_EQ(settings.display, DisplaySettings{});
  // The read rewrites the file: the shipped one is already in that form.
  EXPECT_EQ(ReadBytes(where.iniPath), shipped);
}

}  // namespace
}  // namespace quarnel
