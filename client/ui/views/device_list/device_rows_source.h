#pragma once
// Where the device list takes its rows: the local device table, read in the
// chosen order. The store's revision tells when the rows cannot have
// changed since the last read, so the 2-second refresh reads nothing then.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store/device_record.h"

namespace quarnel {
class DeviceStore;
}

namespace quarnel::ui {

class DeviceRowsSource {
 public:
  // No store (the local database could not be opened): no rows.
  explicit DeviceRowsSource(std::shared_ptr<quarnel::DeviceStore> store);

  // The rows in the order of the named column when they may differ from the
  // last read (or the order is another); nothing when they cannot.
  std::optional<std::vector<quarnel::DeviceRecord>> ReadIfChanged(const std::string& orderColumn);
  // The rows now, whatever was read before.
  std::vector<quarnel::DeviceRecord> Read(const std::string& orderColumn);

 private:
  std::shared_ptr<quarnel::DeviceStore> store_;
  bool read_ = false;
  uint64_t revision_ = 0;
  std::string order_;
};

}  // namespace quarnel::ui
