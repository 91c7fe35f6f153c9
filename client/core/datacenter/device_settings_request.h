#pragma once
// Request data of 0x200A (pelmark::kDeviceSettingsSize bytes), composed by the device dialog. Its
// field order differs from the device information record: the address comes
// before the company name.
#include <array>
#include <cstdint>
#include <string>

#include "protocol/record_layouts.h"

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

std::array<uint8_t, pelmark::kDeviceSettingsSize> DeviceSettingsRequest(const DeviceSettingsDraft& draft);

}  // namespace quarnel
