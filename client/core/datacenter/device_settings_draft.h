#pragma once
// A device's descriptive data as the device editor saves it (0x200A).
#include <cstdint>
#include <string>

namespace quarnel {

struct DeviceSettingsDraft {
  std::string instrumentIdText;  // "%02X %02X ..." as the list shows it
  std::string address;
  std::string companyName;
  std::string contactPhone;
  std::string description;
  std::string tankNo;
  std::string mortarType;
  std::string siteName;
  int32_t alarmWeightKg = 0;
};

}  // namespace quarnel
