#pragma once
// The low-material alarm: a tank is low when its alarm weight is at least its
// remaining weight (signed; readings held as -1 count as low).
#include <string>
#include <vector>

#include "core/datacenter/gprs_base_info.h"
#include "core/datacenter/instrument_id_parse.h"

namespace quarnel {

bool IsLowOnMaterial(const GprsBaseInfo& device);

// Index of the first low device whose ID is not in alarmed, or -1.
int FindNewLowDevice(const std::vector<GprsBaseInfo>& devices, const std::vector<InstrumentId>& alarmed);

// "缺料报警    罐号:<tank>     仪表ID：<ID text>".
std::string LowMaterialAlarmText(const GprsBaseInfo& device);

}  // namespace quarnel
