#pragma once
// The tiles of the remaining-level view as a list model: one row per device
// of the current device snapshot, in the snapshot's order. The model holds
// the snapshot itself (never a copy of its rows) and, given a new one, tells
// its views only what a tile shows differently: rows added or removed at the
// end, changed tiles; nothing when no tile changed.
#include <QAbstractListModel>

#include "core/datacenter/device_snapshot.h"

namespace quarnel::ui {

class LevelTileModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    kPercentRole = Qt::UserRole + 1,  // int, 0 to 100
    kLowRole,                         // bool: the bar in the low colour
    kCompanyRole,                     // QString
    kSiteRole,                        // QString
    kInstrumentIdRole,                // QString
    kMutedRole,                       // bool: the link is down, the tile is not current
    kStuckRole,                       // bool: the reading has not changed for long
  };

  explicit LevelTileModel(QObject* parent = nullptr);

  void SetSnapshot(quarnel::DeviceSnapshotPtr snapshot);
  const quarnel::DeviceSnapshotPtr& Snapshot() const { return snapshot_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  // Display: the caption; tooltip: weights and site; and the roles above.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  quarnel::DeviceSnapshotPtr snapshot_;
};

// Whether the tiles of the two devices show the same.
bool SameTile(const quarnel::DeviceRow& a, const quarnel::DeviceRow& b);

}  // namespace quarnel::ui
