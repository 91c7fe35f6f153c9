#include "core/datacenter/store_device_table.h"

namespace quarnel {

static_assert(sizeof(GprsBaseInfo) == GprsBaseInfo::kSize, "the list is handed over as one block");

void StoreDeviceTable::UpdateLiveValues(const std::vector<GprsBaseInfo>& devices) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<GprsBaseInfo> changed;
  for (size_t i = 0; i < devices.size(); ++i)
    if (i >= written_.size() || written_[i].bytes != devices[i].bytes) changed.push_back(devices[i]);
  if (changed.empty()) return;
  if (store_->UpdateLiveValuesBatch(changed.front().bytes.data(), static_cast<int>(changed.size())))
    written_ = devices;
  else
    written_.clear();
}

void StoreDeviceTable::UpdateInfoValues(const uint8_t* records, int count) {
  if (count <= 0) return;
  std::lock_guard<std::mutex> hold(lock_);
  store_->UpdateInfoValuesBatch(records, count);
  // The records carry an online flag of their own; the next refresh writes
  // every device's live values again.
  written_.clear();
}

}  // namespace quarnel
