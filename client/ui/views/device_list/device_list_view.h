#pragma once
// DeviceListView, the view "设备管理": the devices of the core's snapshot as a
// report list with the running number and the columns chosen in
// ColumnChooserDialog, ordered by the column of the sort selector. The rows
// follow every new snapshot; a snapshot that changes nothing shown changes
// nothing. "刷新数据" asks the server for the device information again. A
// double click (or Enter) edits the device shown in the row in
// DeviceEditDialog, which holds its own copy of the device: the list goes on
// updating meanwhile. "查找" keeps the rows that hold the typed text;
// "导出列表" writes the list as shown to CSV. Column widths follow the font,
// and the widths and order the operator leaves are kept with the window
// state when the view is given a place for them.
#include <QWidget>
#include <functional>
#include <memory>

#include "core/datacenter/device_snapshot.h"
#include "ui/widgets/dialog_runner.h"

class QComboBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSettings;

namespace quarnel::ui {

class ColumnChooserDialog;
class ColumnLayoutStore;
class Core;
class DeviceEditDialog;
class DeviceListModel;
class DeviceListProxy;
class ReportTable;

class DeviceListView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kListFontFactor = 1.1;

  // Asks where to save the export; an empty text when cancelled.
  using SavePathAsker = std::function<QString(QWidget* owner)>;
  // Shows a message with an OK button.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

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
  QLineEdit* FilterEdit() const { return filterEdit_; }
  QPushButton* ExportButton() const { return exportButton_; }
  int RowCount() const;

  // Keeps the column widths and order in these settings from now on and
  // takes what they hold.
  void KeepColumnLayoutIn(QSettings& settings);
  void SetSavePathAsker(SavePathAsker ask) { askSavePath_ = std::move(ask); }
  void SetMessageShower(MessageShower show) { showMessage_ = std::move(show); }
  // "导出列表": asks for a file and writes the list as shown into it.
  void Export();
  // Marks the row of the device with this instrument ID and opens its
  // editor; false when the list does not show it (the filter is cleared
  // first when it hides the device).
  bool EditDeviceWithId(const QString& instrumentId);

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
  void ApplyColumnWidths();
  void RememberColumnLayout();
  void RunChooser();
  void SortBySelector();
  bool eventFilter(QObject* watched, QEvent* event) override;

  Core& core_;
  DialogRunner runDialog_;
  QComboBox* sortSelector_;
  QPushButton* chooserButton_;
  QPushButton* refreshButton_;
  QLineEdit* filterEdit_;
  QPushButton* exportButton_;
  SavePathAsker askSavePath_;
  MessageShower showMessage_;
  std::unique_ptr<ColumnLayoutStore> layoutStore_;
  bool applyingLayout_ = false;
  ReportTable* list_;
  DeviceListModel* model_;
  DeviceListProxy* proxy_;
};

}  // namespace quarnel::ui
