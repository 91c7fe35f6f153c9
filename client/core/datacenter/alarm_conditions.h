#pragma once
// When a tank's alarms hold and when they clear, from one device record of
// the model (readings above 10,000,000 are held there as -1).
#include <cstdint>

#include "core/datacenter/gprs_base_info.h"
#include "core/settings/alarm_settings.h"

namespace quarnel {

// The reading is no weight (held as -1): it neither raises nor clears the
// low-material alarm and raises an alarm of its own.
bool HasFaultyReading(const GprsBaseInfo& device);

// A valid reading at or below the alarm weight (signed comparison).
bool IsLowOnMaterial(const GprsBaseInfo& device);

// The weight a low tank must rise above to clear its alarm: the alarm
// weight plus the larger of the capacity's share and the minimum margin.
int64_t ClearingWeight(const GprsBaseInfo& device, const AlarmSettings& margin);

// A valid reading above the clearing weight.
bool RefilledAboveMargin(const GprsBaseInfo& device, const AlarmSettings& margin);

}  // namespace quarnel
