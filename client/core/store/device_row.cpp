#include "core/store/device_row.h"

#include "core/store/query_cursor.h"
#include "core/store/device_columns.h"

namespace quarnel {

std::vector<DbValue> DeviceRowValues(const DeviceRecord& d) {
  return {d.tankNo,
          d.companyName,
          d.siteName,
          d.stateText,
          int64_t{d.remaining},
          d.mortarType,
          d.contactPhone,
          d.timeStamp,
          d.instrumentId,
          int64_t{d.deviceStatus},
          d.coordX,
          d.coordY,
          d.description,
          YesNo{d.online},
          d.address,
          int64_t{d.longOffline},
          int64_t{d.detailTracking},
          int64_t{d.deviceFlag},
          int64_t{d.alarmWeight}};
}

DeviceRecord ReadDeviceRow(QueryCursor& set) {
  DeviceRecord d;
  set.TakeText(kColTankNo, d.tankNo);
  set.TakeText(kColCompanyName, d.companyName);
  set.TakeText(kColSiteName, d.siteName);
  set.TakeText(kColStateText, d.stateText);
  set.GetInt32(kColRemaining, d.remaining);
  set.TakeText(kColMortarType, d.mortarType);
  set.TakeText(kColContactPhone, d.contactPhone);
  set.GetTimeStamp(kColTimeStamp, d.timeStamp);
  set.TakeText(kColInstrumentId, d.instrumentId);
  set.GetIntOrZero(kColDeviceStatus, d.deviceStatus);
  set.GetDouble(kColCoordX, d.coordX);
  set.GetDouble(kColCoordY, d.coordY);
  set.TakeText(kColDescription, d.description);
  set.GetOnline(kColOnline, d.online);
  set.TakeText(kColAddress, d.address);
  set.GetIntOrZero(kColLongOffline, d.longOffline);
  set.GetIntOrZero(kColDetailTracking, d.detailTracking);
  set.GetIntOrZero(kColDeviceFlag, d.deviceFlag);
  set.GetInt32(kColAlarmWeight, d.alarmWeight);
  return d;
}

}  // namespace quarnel
