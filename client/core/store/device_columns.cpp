#include "core/store/device_columns.h"

namespace quarnel {

const std::array<DeviceColumnDef, kDeviceColumnCount>& DeviceColumns() {
  static const std::array<DeviceColumnDef, kDeviceColumnCount> columns{{
      {"罐号", "TEXT"},         {"公司名称", "TEXT"},     {"工地名称", "TEXT"},
      {"当前状态", "TEXT"},     {"当前余量", "INTEGER"},  {"砂浆类型", "TEXT"},
      {"联系电话", "TEXT"},     {"信息时间", "DATETIME"}, {"仪表SN号", "TEXT"},
      {"设备状态", "SMALLINT"}, {"定位_X", "DOUBLE"},     {"定位_Y", "DOUBLE"},
      {"描述", "TEXT"},         {"是否在线", "BOOLEAN"},  {"现场地址", "TEXT"},
      {"长期离线", "SMALLINT"}, {"详细跟踪", "SMALLINT"}, {"设备标志", "SMALLINT"},
      {"报警重量", "INTEGER"},
  }};
  return columns;
}

const std::array<int, 15>& OrderableDeviceColumns() {
  static const std::array<int, 15> positions{
      kColTankNo,      kColCompanyName,  kColSiteName,     kColStateText,   kColRemaining,
      kColMortarType,  kColContactPhone, kColInstrumentId, kColCoordX,      kColCoordY,
      kColDescription, kColOnline,       kColAddress,      kColLongOffline, kColAlarmWeight,
  };
  return positions;
}

std::optional<int> OrderColumnPosition(std::string_view name) {
  for (int position : OrderableDeviceColumns()) {
    if (DeviceColumnName(position) == name) return position;
  }
  return std::nullopt;
}

std::string_view DeviceColumnName(int position) {
  return DeviceColumns()[static_cast<size_t>(position - 1)].name;
}

}  // namespace quarnel
