#include "ui/views/device_list/device_list_proxy.h"

#include "ui/views/device_list/device_filter.h"
#include "ui/views/device_list/device_list_model.h"

namespace quarnel::ui {

DeviceListProxy::DeviceListProxy(QObject* parent) : SortProxy(parent) {}

QVariant DeviceListProxy::data(const QModelIndex& index, int role) const {
  if (index.isValid() && index.column() == 0 && role == Qt::DisplayRole) return QString::number(index.row() + 1);
  return SortProxy::data(index, role);
}

// The filter reads fields no column may show, whose changes the model does
// not signal: each new snapshot is filtered again while a text is typed.
void DeviceListProxy::setSourceModel(QAbstractItemModel* model) {
  if (auto* before = qobject_cast<DeviceListModel*>(sourceModel())) disconnect(before, nullptr, this, nullptr);
  SortProxy::setSourceModel(model);
  if (auto* devices = qobject_cast<DeviceListModel*>(model))
    connect(devices, &DeviceListModel::snapshotTaken, this, [this] {
      if (!filterText_.trimmed().isEmpty()) invalidateRowsFilter();
    });
}

void DeviceListProxy::SetFilterText(const QString& text) {
  if (text == filterText_) return;
  filterText_ = text;
  invalidateRowsFilter();
}

bool DeviceListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (filterText_.trimmed().isEmpty()) return true;
  const auto* model = qobject_cast<const DeviceListModel*>(sourceModel());
  return !model || DeviceMatchesFilter(model->RowAt(sourceRow), filterText_);
}

}  // namespace quarnel::ui
