#include "ui/views/device_list/device_list_proxy.h"

namespace quarnel::ui {

DeviceListProxy::DeviceListProxy(QObject* parent) : SortProxy(parent) {}

QVariant DeviceListProxy::data(const QModelIndex& index, int role) const {
  if (index.isValid() && index.column() == 0 && role == Qt::DisplayRole) return QString::number(index.row() + 1);
  return SortProxy::data(index, role);
}

}  // namespace quarnel::ui
