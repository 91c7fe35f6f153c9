#pragma once
// The device list's rows: column 0 the running number, then the visible
// catalogue columns, one row per device of the local table in the chosen
// order. New rows replace the old ones in place: cells that did not change
// are not touched (no signal at all when nothing changed), changed cells
// get dataChanged, and only a change of the row count inserts or removes
// rows, at the end. So the list keeps its scroll position, its selection by
// row index, and does not flicker.
#include <QAbstractTableModel>
#include <vector>

#include "core/store/device_record.h"

namespace quarnel::ui {

class DeviceListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DeviceListModel(QObject* parent = nullptr);

  // The visible catalogue columns in list order (rebuilds the whole model).
  void SetColumns(std::vector<int> catalogueColumns);
  const std::vector<int>& Columns() const { return columns_; }
  void SetRows(std::vector<quarnel::DeviceRecord> rows);
  const std::vector<quarnel::DeviceRecord>& Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void SignalChangedCells(int row, const quarnel::DeviceRecord& before, const quarnel::DeviceRecord& after);

  std::vector<int> columns_;
  std::vector<quarnel::DeviceRecord> rows_;
};

}  // namespace quarnel::ui
