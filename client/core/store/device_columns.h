#pragma once
// The device table "设备信息": its 19 columns in their fixed order. Rows are
// read by position and inserted in this order.
#include <array>
#include <optional>
#include <string_view>

namespace quarnel {

inline constexpr std::string_view kDeviceTableName = "设备信息";

enum DeviceColumn : int {
  kColTankNo = 1,
  kColCompanyName,
  kColSiteName,
  kColStateText,
  kColRemaining,
  kColMortarType,
  kColContactPhone,
  kColTimeStamp,
  kColInstrumentId,
  kColDeviceStatus,
  kColCoordX,
  kColCoordY,
  kColDescription,
  kColOnline,
  kColAddress,
  kColLongOffline,
  kColDetailTracking,
  kColDeviceFlag,
  kColAlarmWeight,
};
inline constexpr int kDeviceColumnCount = 19;

struct DeviceColumnDef {
  std::string_view name;
  std::string_view type;
};

// Indexed by position - 1.
const std::array<DeviceColumnDef, kDeviceColumnCount>& DeviceColumns();

// The 15 columns a list may be sorted by, as positions.
const std::array<int, 15>& OrderableDeviceColumns();
// The position of a sortable column named exactly so, or nullopt.
std::optional<int> OrderColumnPosition(std::string_view name);
std::string_view DeviceColumnName(int position);

}  // namespace quarnel
