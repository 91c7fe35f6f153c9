#pragma once
// One row of the device table, copied by value. Texts are UTF-8.
#include <cstdint>
#include <string>

#include "core/store/device_time.h"

namespace quarnel {

struct DeviceRecord {
  std::string tankNo;
  std::string companyName;
  std::string siteName;
  std::string stateText;
  int32_t remaining = 0;
  std::string mortarType;
  std::string contactPhone;
  std::string description;
  bool online = false;
  int32_t deviceStatus = 0;
  std::string instrumentId;
  double coordX = 0;
  double coordY = 0;
  DeviceTime timeStamp;
  int32_t alarmWeight = 0;
  std::string address;
  int32_t longOffline = 0;
  int32_t detailTracking = 0;
  int32_t deviceFlag = 0;
  int32_t spare = 0;  // travels with the record; the table does not store it

  friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};

}  // namespace quarnel
