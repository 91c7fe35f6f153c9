#include "ui/views/device_list/device_list_model.h"

#include <algorithm>

#include "ui/views/device_list/device_list_columns.h"

namespace quarnel::ui {

using quarnel::DeviceRecord;

DeviceListModel::DeviceListModel(QObject* parent) : QAbstractTableModel(parent) {}

void DeviceListModel::SetColumns(std::vector<int> catalogueColumns) {
  beginResetModel();
  columns_ = std::move(catalogueColumns);
  endResetModel();
}

void DeviceListModel::SetRows(std::vector<DeviceRecord> rows) {
  const int before = static_cast<int>(rows_.size());
  const int after = static_cast<int>(rows.size());
  if (after < before) {
    beginRemoveRows({}, after, before - 1);
    rows_.resize(static_cast<size_t>(after));
    endRemoveRows();
  }
  const int common = std::min(before, after);
  for (int r = 0; r < common; ++r) {
    DeviceRecord& old = rows_[static_cast<size_t>(r)];
    DeviceRecord& now = rows[static_cast<size_t>(r)];
    if (old == now) continue;
    std::swap(old, now);
    SignalChangedCells(r, now, old);
  }
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    for (int r = before; r < after; ++r) rows_.push_back(std::move(rows[static_cast<size_t>(r)]));
    endInsertRows();
  }
}

// One dataChanged per run of neighbouring changed cells of the row.
void DeviceListModel::SignalChangedCells(int row, const DeviceRecord& before, const DeviceRecord& after) {
  const int count = static_cast<int>(columns_.size());
  for (int i = 0; i < count;) {
    if (!DeviceCellMayDiffer(columns_[static_cast<size_t>(i)], before, after)) {
      ++i;
      continue;
    }
    int last = i;
    while (last + 1 < count && DeviceCellMayDiffer(columns_[static_cast<size_t>(last + 1)], before, after)) ++last;
    emit dataChanged(index(row, i + 1), index(row, last + 1), {Qt::DisplayRole});
    i = last + 1;
  }
}

int DeviceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DeviceListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (index.column() == 0) return QString::number(index.row() + 1);
  return DeviceCellText(columns_[static_cast<size_t>(index.column() - 1)], rows_[static_cast<size_t>(index.row())]);
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (section == 0) return RunningNumberHeader();
  return DeviceListColumns()[static_cast<size_t>(columns_[static_cast<size_t>(section - 1)])].header;
}

}  // namespace quarnel::ui
