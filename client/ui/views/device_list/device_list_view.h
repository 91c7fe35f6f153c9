#pragma once
// DeviceListView, the view "设备管理": the devices of the core's snapshot as a
// report list with the running number and the columns chosen in
// ColumnChooserDialog, ordered by the column of the sort selector. The rows
// follow every new snapshot; a snapshot that changes nothing shown changes
// nothing. "刷新数据" asks the server for the device information again. A
// double click edits the device shown in the clicked row in
// DeviceEditDialog, which holds its own copy of the device: the list goes on
// updating meanwhile.
#include <QWidget>
#include <memory>

#include "core/datacenter/device_snapshot.h"
#include "ui/widgets/dialog_runner.h"

class QComboBox;
class QModelIndex;
class QPushButton;

namespace quarnel::ui {

class ColumnChooserDialog;
class Core;
class DeviceEditDialog;
class DeviceListModel;
class DeviceListProxy;
class ReportTable;

class DeviceListView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kListFontFactor = 1.1;

  explicit DeviceListView(Core& core, QWidget* parent = nullptr, DialogRunner runDialog = ExecDialog());
  ~DeviceListView() override;

  ReportTable* List() const { return list_; }
  // The rows in the model's own order.
  DeviceListModel* Model() const { return model_; }
  // The rows as the list shows them, sorted.
  DeviceListProxy* Proxy() const { return proxy_; }
  QComboBox* SortSelector() const { return sortSelector_; }
  QPushButton* ChooserButton() const { return chooserButton_; }
  QPushButton* RefreshButton() const { return refreshButton_; }
  int RowCount() const;

  // The device the list shows at this index; nullptr for none.
  const quarnel::DeviceRow* DeviceShownAt(const QModelIndex& listIndex) const;
  // The editor of the device shown at this index; nullptr for none.
  std::unique_ptr<DeviceEditDialog> NewEditorFor(const QModelIndex& listIndex);
  std::unique_ptr<ColumnChooserDialog> NewColumnChooser();

  // The double click: edits the device shown at the index.
  void EditDeviceShownAt(const QModelIndex& listIndex);
  // Edits the device at the list's selection mark.
  void EditMarkedDevice();

 private:
  void BuildColumns();
  void RunChooser();
  void SortBySelector();

  Core& core_;
  DialogRunner runDialog_;
  QComboBox* sortSelector_;
  QPushButton* chooserButton_;
  QPushButton* refreshButton_;
  ReportTable* list_;
  DeviceListModel* model_;
  DeviceListProxy* proxy_;
};

}  // namespace quarnel::ui
