#pragma once
// The device list's rows: column 0 the running number, then the visible
// catalogue columns, one row per device of the published snapshot, which
// the model holds as it is (no copy of the rows). A device keeps its row of
// the model for as long as it is in the snapshots: a new snapshot signals
// only the cells that changed (nothing at all when nothing shown changed),
// removes the rows of devices that are gone and appends new devices at the
// end. So the list keeps its scroll position and selection, and does not
// flicker.
//
// Column 0 answers kSortRole with the typed value of the chosen sort column,
// shown or not, so a SortProxy sorting on column 0 orders the list by it.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "core/datacenter/device_snapshot.h"

namespace quarnel::ui {

class DeviceListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DeviceListModel(QObject* parent = nullptr);

  // The visible catalogue columns in list order (rebuilds the whole model).
  void SetColumns(std::vector<int> catalogueColumns);
  const std::vector<int>& Columns() const { return columns_; }
  // The catalogue column column 0 sorts by.
  void SetSortColumn(int catalogueColumn);
  int SortColumn() const { return sortColumn_; }

  void SetSnapshot(quarnel::DeviceSnapshotPtr snapshot);
  const quarnel::DeviceSnapshotPtr& Snapshot() const { return snapshot_; }
  const quarnel::DeviceRow& RowAt(int row) const;
  // The model row of the device with this instrument ID; -1 for none.
  int RowOf(const std::string& instrumentId) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // A new snapshot is in place; fields no column shows may have changed.
  void snapshotTaken();

 private:
  // The new snapshot names the same devices in the same places.
  bool SamePlaces(const quarnel::DeviceSnapshot& next) const;
  // Removes the rows of devices that are gone and points the others at
  // their places in next; returns the former places of the kept rows.
  std::vector<int> FollowDevices(const quarnel::DeviceSnapshotPtr& next);
  void AppendNewDevices();
  // dataChanged for the changed cells of every row, and once over column 0
  // for the rows whose sort value may have changed.
  void SignalChanges(const quarnel::DeviceSnapshot& before, const std::vector<int>& beforePlaces);
  void SignalChangedCells(int row, const quarnel::DeviceRow& before, const quarnel::DeviceRow& after);

  std::vector<int> columns_;
  int sortColumn_ = 0;
  quarnel::DeviceSnapshotPtr snapshot_;
  std::vector<int> places_;  // model row -> index into snapshot_->rows
};

}  // namespace quarnel::ui
