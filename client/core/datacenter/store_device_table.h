#pragma once
// The local device table on the store: a whole refresh goes in as one
// transaction instead of one statement per device, and only the devices
// whose live record differs from the one last written go in at all: an
// unchanged fleet costs a comparison every refresh, not a statement per tank.
#include <memory>
#include <mutex>
#include <vector>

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
  std::mutex lock_;
  // The last refresh as the table holds it, in list order; empty when a
  // write failed or an information record may have set a row's online flag.
  std::vector<GprsBaseInfo> written_;
};

}  // namespace quarnel
