#include "ui/views/device_list/device_rows_source.h"

#include "core/store/device_store.h"

namespace quarnel::ui {

DeviceRowsSource::DeviceRowsSource(std::shared_ptr<quarnel::DeviceStore> store) : store_(std::move(store)) {}

std::optional<std::vector<quarnel::DeviceRecord>> DeviceRowsSource::ReadIfChanged(const std::string& orderColumn) {
  if (read_ && store_ && orderColumn == order_ && store_->Revision() == revision_) return std::nullopt;
  return Read(orderColumn);
}

std::vector<quarnel::DeviceRecord> DeviceRowsSource::Read(const std::string& orderColumn) {
  std::vector<quarnel::DeviceRecord> rows;
  read_ = true;
  order_ = orderColumn;
  if (!store_) return rows;
  // Noted before the read: a write during the read makes the next call read again.
  revision_ = store_->Revision();
  store_->LoadDevices(rows, orderColumn);
  return rows;
}

}  // namespace quarnel::ui
