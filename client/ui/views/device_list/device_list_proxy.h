#pragma once
// The device list as shown: the model sorted on column 0's sort value (the
// column of the sort selector), the rows that match the "查找" text, with the
// running number "序号" counting the rows in the order shown.
#include "ui/model/sort_proxy.h"

namespace quarnel::ui {

class DeviceListProxy : public SortProxy {
  Q_OBJECT
 public:
  explicit DeviceListProxy(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;

  // Keeps the rows whose tank number, site, company or phone holds the text.
  void SetFilterText(const QString& text);
  const QString& FilterText() const { return filterText_; }
  void setSourceModel(QAbstractItemModel* model) override;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QString filterText_;
};

}  // namespace quarnel::ui
