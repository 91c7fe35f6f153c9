#pragma once
// The local device table on the store: a whole refresh goes in as one
// transaction instead of one statement per device.
#include <memory>

#include "core/datacenter/device_table.h"
#include "core/store/device_store.h"

namespace quarnel {

class StoreDeviceTable final : public IDeviceTable {
 public:
  explicit StoreDeviceTable(std::shared_ptr<DeviceStore> store) : store_(std::move(store)) {}

  void UpdateLiveValues(const std::vector<GprsBaseInfo>& devices) override;
  void UpdateInfoValues(const uint8_t* records, int count) override;

 private:
  std::shared_ptr<DeviceStore> store_;
};

}  // namespace quarnel
