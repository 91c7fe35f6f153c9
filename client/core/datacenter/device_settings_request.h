#pragma once
// Request data of 0x200A (pelmark::kDeviceSettingsSize bytes), composed by the device dialog. Its
// field order differs from the device information record: the address comes
// before the company name.
#include <array>
#include <cstdint>
#include <string>

#include "core/datacenter/device_settings_draft.h"
#include "protocol/record_layouts.h"

namespace quarnel {

std::array<uint8_t, pelmark::kDeviceSettingsSize> DeviceSettingsRequest(const DeviceSettingsDraft& draft);

}  // namespace quarnel
