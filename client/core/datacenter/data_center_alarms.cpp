#include "core/datacenter/low_material_scan.h"

#include <algorithm>

#include "protocol/gbk_text.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/store/instrument_id.h"

namespace quarnel {

bool IsLowOnMaterial(const GprsBaseInfo& device) { return device.AlarmWeight() >= device.Remaining(); }

int FindNewLowDevice(const std::vector<GprsBaseInfo>& devices, const std::vector<InstrumentId>& alarmed) {
  for (size_t i = 0; i < devices.size(); ++i) {
    if (!IsLowOnMaterial(devices[i])) continue;
    const InstrumentId id = InstrumentIdFromBytes(devices[i].InstrumentId());
    if (std::find(alarmed.begin(), alarmed.end(), id) == alarmed.end()) return static_cast<int>(i);
  }
  return -1;
}

std::string LowMaterialAlarmText(const GprsBaseInfo& device) {
  return "缺料报警    罐号:" + pelmark::ReadGbkFieldLossy(device.TankNoField(), GprsBaseInfo::kTankNoWidth) +
         "     仪表ID：" + InstrumentIdText(device.InstrumentId());
}

bool CDataCenter::CheckLowMaterial() {
  std::string text;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    const int index = FindNewLowDevice(model_.devices, model_.alarmed);
    if (index < 0) return false;
    const GprsBaseInfo& device = model_.devices[index];
    model_.alarmed.push_back(InstrumentIdFromBytes(device.InstrumentId()));
    text = LowMaterialAlarmText(device);
  }
  PostStatus(std::move(text), STATUS_FAILURE);
  return true;
}

}  // namespace quarnel
