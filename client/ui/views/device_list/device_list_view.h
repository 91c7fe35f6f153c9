#pragma once
// DeviceListView, the view "设备管理": the devices of the local device table as a
// report list with the running number and the columns chosen in
// ColumnChooserDialog, ordered by the column of the sort selector. The rows are
// refreshed on 0x2403, on a sort change and every 2 s when the data center's
// device refresh succeeds; a refresh that finds the table unchanged reads
// and touches nothing. "刷新数据" asks the server for the device information
// again. A double click edits the device in DeviceEditDialog; refreshes wait
// while the editor is open.
#include <QTimer>
#include <QWidget>
#include <optional>

#include "ui/views/device_list/device_rows_source.h"
#include "ui/views/operator_view.h"
#include "ui/widgets/dialog_runner.h"

class QComboBox;
class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class DeviceListModel;
class ReportTable;

class DeviceListView : public QWidget, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 360.
  enum Control { kList = 1008, kChooserButton = 1011, kSortSelector = 1013, kRefreshButton = 1076 };
  static constexpr int kRefreshTimerId = 10000;
  static constexpr int kRefreshMs = 2000;
  static constexpr double kListFontFactor = 1.1;

  explicit DeviceListView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr,
                    DialogRunner runDialog = ExecDialog());

  ReportTable* List() const { return list_; }
  DeviceListModel* Model() const { return model_; }
  QComboBox* SortSelector() const { return sortSelector_; }
  QPushButton* ChooserButton() const { return chooserButton_; }
  QPushButton* RefreshButton() const { return refreshButton_; }
  QTimer& RefreshTimer() { return timer_; }
  int RowCount() const;

  // The timer's tick: the data center's device refresh, then the rows when
  // it succeeded.
  void OnTimer();
  // Re-reads the rows (unless the editor is open), keeping the selected row.
  void RefreshRows();
  // The double click: edits the device at the list's selection mark.
  void EditMarkedDevice();

  void OnNotification(int message) override;
  void Tour(TourGuide& guide, std::function<void()> done) override;

 private:
  void BuildColumnsAndRows();
  void RunChooser();
  std::string OrderColumn() const;
  void TourShow(TourGuide& guide, std::function<void()> done);

  quarnel::DataCenter& dataCenter_;
  DialogRunner runDialog_;
  DeviceRowsSource source_;
  QComboBox* sortSelector_;
  QPushButton* chooserButton_;
  QPushButton* refreshButton_;
  ReportTable* list_;
  DeviceListModel* model_;
  QTimer timer_;
  bool refreshEnabled_ = true;
};

}  // namespace quarnel::ui
