#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/map_settings.h"
#include "core/settings/alarm_settings.h"
#include "core/settings/display_settings.h"

namespace quarnel {

// The local database's password when config.ini names none.
inline constexpr std::string_view kDefaultDatabasePassword = "Trv8Lq2Wm5Zc";

// The settings of config.ini, section "config", held by the data center from
// start to exit. SettingKeys() gives the stored key of each field. Text is UTF-8. A key that is
// absent from the file gives the empty text, false or 0 (dbpassword: the
// default above).
struct ClientSettings {
  std::string ip;        // data server, dotted decimal
  std::string port;      // data server port as decimal text
  std::string user;      // last user name of the login dialog
  std::string password;  // last password of the login dialog; stored protected
  bool showMapType = false;     // map page shows the map-type control
  bool showNavigation = false;  // map page shows the navigation control
  bool showScale = false;
  bool showOverviewMap = false;
  int32_t defaultOverview = 0;
  // Positions of the device list's columns: 1 for the first data column,
  // -1 for a hidden one; 0 (absent) is no position and hides the column.
  int32_t serialColumn = 0;
  int32_t companyColumn = 0;
  int32_t workSiteColumn = 0;
  int32_t stateColumn = 0;
  int32_t currentVolumeColumn = 0;
  int32_t mortarTypeColumn = 0;
  int32_t contactPhoneColumn = 0;
  int32_t detailColumn = 0;
  int32_t onlineColumn = 0;
  int32_t instrumentNumberColumn = 0;
  int32_t addressColumn = 0;
  int32_t alarmWeightColumn = 0;
  int32_t historyYMax = 0;  // upper end of the history curve's Y axis
  int32_t locationColumn = 0;
  int32_t dailyUseColumn = 0;  // the forecast's columns, hidden unless chosen
  int32_t runOutColumn = 0;
  // Password of the local device database; stored protected.
  std::string databasePassword{kDefaultDatabasePassword};
  // Section "map": the map's tiles and services.
  MapSettings map;
  // Section "alarm".
  AlarmSettings alarm;
  // Section "display".
  DisplaySettings display;
  // Position of the device list's column "最近变化" ([display]
  // LastChangeIndex; a column that came later, shown last unless set).
  int32_t lastChangeColumn = 14;

  bool operator==(const ClientSettings&) const = default;
};

}  // namespace quarnel
