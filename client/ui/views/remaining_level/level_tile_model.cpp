/*
 * Keeps one shared device snapshot and answers every role straight from its rows, so a tile is
 * never stored apart from the snapshot. SetSnapshot first reports a change in the row count at the
 * end, then compares the rows both snapshots have, one by one, and emits one dataChanged per run
 * of changed rows. The link's staleness is read from the snapshot as a whole, so every tile gives
 * the same muted value.
 */
#include "ui/views/remaining_level/level_tile_model.h"

#include <algorithm>

#include "ui/views/remaining_level/level_tiles.h"

namespace quarnel::ui {

namespace {

int CountOf(const quarnel::DeviceSnapshotPtr& snapshot) {
  return snapshot ? static_cast<int>(snapshot->rows.size()) : 0;
}

}  // namespace

// Only these fields are compared, so they alone decide whether a row is reported as changed.
bool SameTile(const quarnel::DeviceRow& a, const quarnel::DeviceRow& b) {
  return a.tankNo == b.tankNo && a.siteName == b.siteName && a.companyName == b.companyName &&
         a.remaining == b.remaining && a.alarmWeight == b.alarmWeight && a.capacity == b.capacity &&
         a.readingStuck == b.readingStuck;
}

LevelTileModel::LevelTileModel(QObject* parent) : QAbstractListModel(parent) {}

void LevelTileModel::SetSnapshot(quarnel::DeviceSnapshotPtr snapshot) {
  if (snapshot == snapshot_) return;
  // The old snapshot is held here so that its rows can still be compared after snapshot_ has been
  // replaced.
  const quarnel::DeviceSnapshotPtr previous = snapshot_;
  const int before = CountOf(previous);
  const int after = CountOf(snapshot);
  // The swap happens between begin and end so that views see the count change with the new data,
  // e.g. 3 rows to 5 gives inserted rows 3 and 4.
  if (after > before) {
    beginInsertRows({}, before, after - 1);
    snapshot_ = std::move(snapshot);
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows({}, after, before - 1);
    snapshot_ = std::move(snapshot);
    endRemoveRows();
  } else {
    snapshot_ = std::move(snapshot);
  }
  // The tiles both snapshots have: one signal per run of changed tiles.
  const int common = std::min(before, after);
  // Example: rows 0 and 1 the same, 2 and 3 changed, 4 the same gives one dataChanged(2, 3). With
  // no previous snapshot, common is 0 and nothing is compared.
  for (int first = 0; first < common;) {
    const auto same = [&](int row) {
      return SameTile(previous->rows[static_cast<size_t>(row)], snapshot_->rows[static_cast<size_t>(row)]);
    };
    if (same(first)) {
      ++first;
      continue;
    }
    int last = first;
    while (last + 1 < common && !same(last + 1)) ++last;
    emit dataChanged(index(first), index(last));
    first = last + 1;
  }
}

int LevelTileModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : CountOf(snapshot_); }

QVariant LevelTileModel::data(const QModelIndex& index, int role) const {
  // An index outside the current row count, e.g. one kept from before rows were removed, gets an
  // empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const quarnel::DeviceRow& device = snapshot_->rows[static_cast<size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return LevelCaption(device);
    case Qt::ToolTipRole:
      return LevelToolTip(device);
    case kPercentRole:
      return LevelBarPercent(device);
    case kLowRole:
      return LevelLow(device);
    case kCompanyRole:
      return QString::fromStdString(device.companyName);
    case kSiteRole:
      return QString::fromStdString(device.siteName);
    case kInstrumentIdRole:
      return QString::fromStdString(device.instrumentId);
    case kMutedRole:
      return snapshot_->link.Stale();
    case kStuckRole:
      return device.readingStuck;
    default:
      return {};
  }
}

}  // namespace quarnel::ui
