#pragma once
// The devices of the data center as the level tiles see them.
#include <vector>

#include "core/datacenter/gprs_base_info.h"
#include "ui/views/remaining_level/level_tiles.h"

namespace quarnel::ui {

LevelDevice LevelDeviceOf(const quarnel::GprsBaseInfo& device);
std::vector<LevelDevice> LevelDevicesOf(const std::vector<quarnel::GprsBaseInfo>& devices);

}  // namespace quarnel::ui
