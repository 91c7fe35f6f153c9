#include "core/datacenter/store_device_table.h"

namespace quarnel {

static_assert(sizeof(GprsBaseInfo) == GprsBaseInfo::kSize, "the list is handed over as one block");

void StoreDeviceTable::UpdateLiveValues(const std::vector<GprsBaseInfo>& devices) {
  if (devices.empty()) return;
  store_->UpdateLiveValuesBatch(devices.front().bytes.data(), static_cast<int>(devices.size()));
}

void StoreDeviceTable::UpdateInfoValues(const uint8_t* records, int count) {
  if (count > 0) store_->UpdateInfoValuesBatch(records, count);
}

}  // namespace quarnel
