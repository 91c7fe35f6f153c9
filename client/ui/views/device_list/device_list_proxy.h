#pragma once
// The device list as shown: the model sorted on column 0's sort value (the
// column of the sort selector), with the running number "序号" counting
// the rows in the order shown.
#include "ui/model/sort_proxy.h"

namespace quarnel::ui {

class DeviceListProxy : public SortProxy {
  Q_OBJECT
 public:
  explicit DeviceListProxy(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace quarnel::ui
