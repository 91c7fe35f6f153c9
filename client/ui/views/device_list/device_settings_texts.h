#pragma once
// The texts of the device editor and the 0x200A request made from them.
#include <QString>
#include <array>
#include <cstdint>

#include "core/store/device_record.h"
#include "protocol/record_layouts.h"

namespace quarnel::ui {

struct DeviceEditTexts {
  QString tankNo;
  QString companyName;
  QString siteName;
  QString mortarType;
  QString contactPhone;
  QString instrumentId;
  QString address;
  QString alarmWeight;
  QString description;
};

DeviceEditTexts EditTextsOf(const quarnel::DeviceRecord& device);

// Each text in GBK, cut to its field at a whole character; the alarm weight
// read by its leading digits (0 when none); the ID from its text form.
std::array<uint8_t, pelmark::kDeviceSettingsSize> DeviceSettingsRequestOf(const DeviceEditTexts& texts);

}  // namespace quarnel::ui
