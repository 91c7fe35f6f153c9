/*
 * A table model over a shared, immutable device snapshot. places_ maps each shown row to an index
 * in snapshot_->rows, and columns_ lists the catalogue columns that follow the fixed
 * running-number column 0. SetSnapshot keeps every row in place when the new snapshot has the same
 * IDs in the same order. Otherwise FollowDevices moves each row to its device's new index and
 * removes rows of vanished devices, and AppendNewDevices adds unseen devices at the bottom.
 * SignalChanges compares old and new rows, emitting dataChanged only for changed cells, plus one
 * kSortRole signal on column 0 so the sort proxy re-places the affected rows.
 */
#include "ui/views/device_list/device_list_model.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "ui/model/sort_proxy.h"
#include "ui/views/device_list/device_list_columns.h"

namespace quarnel::ui {

using quarnel::DeviceRow;
using quarnel::DeviceSnapshot;
using quarnel::DeviceSnapshotPtr;

namespace {

const DeviceSnapshotPtr& EmptySnapshot() {
  // One shared empty snapshot is used for null input, so snapshot_ is never null.
  static const DeviceSnapshotPtr empty = std::make_shared<const DeviceSnapshot>();
  return empty;
}

}  // namespace

DeviceListModel::DeviceListModel(QObject* parent) : QAbstractTableModel(parent), snapshot_(EmptySnapshot()) {}

void DeviceListModel::SetColumns(std::vector<int> catalogueColumns) {
  // A reset, because the column count and what each column shows can both change.
  beginResetModel();
  columns_ = std::move(catalogueColumns);
  endResetModel();
}

void DeviceListModel::SetSortColumn(int catalogueColumn) {
  if (catalogueColumn == sortColumn_) return;
  sortColumn_ = catalogueColumn;
  // Column 0 carries the sort value of the chosen column, so every row's kSortRole changes; with
  // no rows, index(-1, 0) would be invalid and nothing needs signalling.
  if (!places_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {kSortRole});
}

const DeviceRow& DeviceListModel::RowAt(int row) const {
  // No bounds check: row must be below rowCount().
  return snapshot_->rows[static_cast<size_t>(places_[static_cast<size_t>(row)])];
}

int DeviceListModel::RowOf(const std::string& instrumentId) const {
  for (int r = 0; r < rowCount(); ++r)
    if (RowAt(r).instrumentId == instrumentId) return r;
  return -1;
}

void DeviceListModel::SetSnapshot(DeviceSnapshotPtr next) {
  if (!next) next = EmptySnapshot();
  // The same pointer is the same immutable snapshot, so nothing can have changed.
  if (next == snapshot_) return;
  // Keeps the rows the model showed until they are compared.
  const DeviceSnapshotPtr before = snapshot_;
  // With the same IDs in the same order, places_ stays valid, and the old places also index the
  // old rows for comparison.
  if (SamePlaces(*next)) {
    snapshot_ = std::move(next);
    SignalChanges(*before, places_);
  } else {
    // FollowDevices replaces places_ and snapshot_ and returns the old places of the surviving
    // rows, aligned with the current rows. AppendNewDevices has to run after SignalChanges,
    // because beforePlaces has no entry for rows added later.
    const std::vector<int> beforePlaces = FollowDevices(next);
    SignalChanges(*before, beforePlaces);
    AppendNewDevices();
  }
  emit snapshotTaken();
}

bool DeviceListModel::SamePlaces(const DeviceSnapshot& next) const {
  const std::vector<DeviceRow>& now = snapshot_->rows;
  if (now.size() != next.rows.size()) return false;
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i].instrumentId != next.rows[i].instrumentId) return false;
  return true;
}

std::vector<int> DeviceListModel::FollowDevices(const DeviceSnapshotPtr& next) {
  const std::vector<DeviceRow>& rows = next->rows;
  // The first place of each ID in next; a repeated ID is taken in order.
  std::unordered_map<std::string_view, int> firstPlace;
  // The string_view keys point into next's rows, which stay alive through next for the whole
  // function.
  std::vector<int> samePlaceAfter(rows.size(), -1);
  // Scanning backwards leaves each ID's first index in firstPlace and chains its later repeats
  // through samePlaceAfter. Example: IDs A, B, A at 0, 1, 2 give firstPlace[A]=0 and
  // samePlaceAfter[0]=2.
  for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
    auto [found, added] = firstPlace.try_emplace(rows[static_cast<size_t>(i)].instrumentId, i);
    if (!added) {
      samePlaceAfter[static_cast<size_t>(i)] = found->second;
      found->second = i;
    }
  }
  std::vector<int> target(places_.size(), -1);
  for (size_t r = 0; r < places_.size(); ++r) {
    // Each old row takes the next unused place of its ID; once the chain reaches -1, further old
    // rows with that ID get none and are removed.
    const auto found = firstPlace.find(RowAt(static_cast<int>(r)).instrumentId);
    if (found == firstPlace.end() || found->second < 0) continue;
    target[r] = found->second;
    found->second = samePlaceAfter[static_cast<size_t>(found->second)];
  }
  // The rows of devices that are gone, bottom up, a run at a time.
  for (int last = static_cast<int>(places_.size()) - 1; last >= 0;) {
    if (target[static_cast<size_t>(last)] >= 0) {
      --last;
      continue;
    }
    int first = last;
    while (first > 0 && target[static_cast<size_t>(first - 1)] < 0) --first;
    // Removing runs from the bottom up keeps the row numbers above them valid. target is erased in
    // step, so it stays aligned with places_.
    beginRemoveRows({}, first, last);
    places_.erase(places_.begin() + first, places_.begin() + last + 1);
    target.erase(target.begin() + first, target.begin() + last + 1);
    endRemoveRows();
    last = first - 1;
  }
  // places_ now holds the surviving rows' new indices, and the returned vector holds their old
  // ones, index for index.
  std::vector<int> beforePlaces = std::exchange(places_, std::move(target));
  // snapshot_ changes only after the removals, so views reading during removal still see the old
  // rows through the old places.
  snapshot_ = next;
  return beforePlaces;
}

void DeviceListModel::AppendNewDevices() {
  // Marks the new indices that already have a row; the rest are new devices, appended in snapshot
  // order.
  std::vector<bool> shown(snapshot_->rows.size(), false);
  for (int place : places_) shown[static_cast<size_t>(place)] = true;
  std::vector<int> added;
  for (size_t i = 0; i < shown.size(); ++i)
    if (!shown[i]) added.push_back(static_cast<int>(i));
  if (added.empty()) return;
  const int from = rowCount();
  // Rows are only inserted at the end, so the row numbers of existing rows do not move.
  beginInsertRows({}, from, from + static_cast<int>(added.size()) - 1);
  places_.insert(places_.end(), added.begin(), added.end());
  endInsertRows();
}

void DeviceListModel::SignalChanges(const DeviceSnapshot& before, const std::vector<int>& beforePlaces) {
  int firstResorted = -1;
  int lastResorted = -1;
  for (int r = 0; r < rowCount(); ++r) {
    // beforePlaces is aligned with the current rows, so this is the same device's previous data.
    const DeviceRow& was = before.rows[static_cast<size_t>(beforePlaces[static_cast<size_t>(r)])];
    const DeviceRow& now = RowAt(r);
    if (was == now) continue;
    SignalChangedCells(r, was, now);
    // Only rows whose sort value may differ are counted, but the signalled range covers all rows
    // from the first such row to the last.
    if (DeviceCellMayDiffer(sortColumn_, was, now)) {
      if (firstResorted < 0) firstResorted = r;
      lastResorted = r;
    }
  }
  // One signal for all: the proxy places every row it names in one pass.
  if (firstResorted >= 0) emit dataChanged(index(firstResorted, 0), index(lastResorted, 0), {kSortRole});
}

// One dataChanged per run of neighbouring changed cells of the row.
void DeviceListModel::SignalChangedCells(int row, const DeviceRow& before, const DeviceRow& after) {
  const int count = static_cast<int>(columns_.size());
  for (int i = 0; i < count;) {
    if (!DeviceCellMayDiffer(columns_[static_cast<size_t>(i)], before, after)) {
      ++i;
      continue;
    }
    int last = i;
    while (last + 1 < count && DeviceCellMayDiffer(columns_[static_cast<size_t>(last + 1)], before, after)) ++last;
    // Model column i+1 shows columns_[i], because column 0 is the running number. Example: changes
    // in columns_[2] and columns_[3] give one signal for model columns 3 to 4.
    emit dataChanged(index(row, i + 1), index(row, last + 1), {Qt::DisplayRole});
    i = last + 1;
  }
}

int DeviceListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(places_.size());
}

int DeviceListModel::columnCount(const QModelIndex& parent) const {
  // One column more than columns_, for the running number.
  return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (index.column() == 0) {
    // Column 0 serves the sort key of the chosen catalogue column, whichever columns are shown.
    if (role == kSortRole) return DeviceSortValue(sortColumn_, RowAt(index.row()));
    // The model's own order; the list shows the position after sorting.
    if (role == Qt::DisplayRole) return QString::number(index.row() + 1);
    return {};
  }
  // The row colour applies to the data columns only, not to the running number.
  if (role == Qt::ForegroundRole) return DeviceRowColour(snapshot_->link, RowAt(index.row()));
  if (role != Qt::DisplayRole) return {};
  return DeviceCellText(columns_[static_cast<size_t>(index.column() - 1)], RowAt(index.row()));
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (section == 0) return RunningNumberHeader();
  // Section s shows the header of columns_[s-1].
  return DeviceListColumns()[static_cast<size_t>(columns_[static_cast<size_t>(section - 1)])].header;
}

}  // namespace quarnel::ui
