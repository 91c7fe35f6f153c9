#include "core/datacenter/alarm_conditions.h"

#include <algorithm>

namespace quarnel {

bool HasFaultyReading(const GprsBaseInfo& device) { return device.Remaining() == -1; }

bool IsLowOnMaterial(const GprsBaseInfo& device) {
  return !HasFaultyReading(device) && device.AlarmWeight() >= device.Remaining();
}

int64_t ClearingWeight(const GprsBaseInfo& device, const AlarmSettings& margin) {
  // 64 bits: a capacity near 2^32 kg times 100 % must not wrap.
  const int64_t share = int64_t{device.Capacity()} * margin.marginPercent / 100;
  return int64_t{device.AlarmWeight()} + std::max<int64_t>(share, margin.marginMinimum);
}

bool RefilledAboveMargin(const GprsBaseInfo& device, const AlarmSettings& margin) {
  return !HasFaultyReading(device) && device.Remaining() > ClearingWeight(device, margin);
}

}  // namespace quarnel
