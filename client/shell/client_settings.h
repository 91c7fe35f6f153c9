#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

// The local database's password when config.ini names none.
inline constexpr std::string_view kDefaultDatabasePassword = "Trv8Lq2Wm5Zc";

// The settings of config.ini, section "config", held by the data center from
// start to exit. Field names are the key names. Text is UTF-8. A key that is
// absent from the file gives the empty text, false or 0 (dbpassword: the
// default above).
struct ClientSettings {
  std::string ip;        // data server, dotted decimal
  std::string port;      // data server port as decimal text
  std::string user;      // last user name of the login dialog
  std::string passport;  // last password of the login dialog; stored protected
  bool maptype = false;     // map page shows the map-type control
  bool Navigation = false;  // map page shows the navigation control
  bool Scale = false;
  bool OverviewMap = false;
  int32_t DefaultOverview = 0;
  // Positions of the device list's columns: 1 for the first data column,
  // -1 for a hidden one; 0 (absent) is no position and hides the column.
  int32_t SerialIndex = 0;
  int32_t CompanyIndex = 0;
  int32_t WorkSiteIndex = 0;
  int32_t StateIndex = 0;
  int32_t CurrentVolumeIndex = 0;
  int32_t SJTypeIndex = 0;
  int32_t ContactPhoneIndex = 0;
  int32_t DetailIndex = 0;
  int32_t OnlineIndex = 0;
  int32_t InstrumentSNIndex = 0;
  int32_t AddrIndex = 0;
  int32_t AlmWeight = 0;  // a column position, not a weight
  int32_t Gpaph_Y_Max = 0;  // upper end of the history curve's Y axis
  int32_t locationIndex = 0;
  // Password of the local device database; stored protected.
  std::string dbpassword{kDefaultDatabasePassword};

  bool operator==(const ClientSettings&) const = default;
};

}  // namespace quarnel
