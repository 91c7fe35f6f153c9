#pragma once
// The texts of the device editor, and the draft of the device's settings
// made from them (the core composes the request from the draft).
#include <QString>

#include "core/datacenter/device_settings_draft.h"
#include "core/datacenter/device_snapshot.h"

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

DeviceEditTexts EditTextsOf(const quarnel::DeviceRow& device);

// The texts as they stand (the core cuts each to its field); the alarm
// weight read by its leading digits (0 when none).
quarnel::DeviceSettingsDraft DraftOf(const DeviceEditTexts& texts);

}  // namespace quarnel::ui
