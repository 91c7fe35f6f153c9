#pragma once
// LevelView, the view "余量信息": one tile per device that passes the company
// and site filters, in rows of four in one list. A tile is the tank number
// right-aligned left of a bar of the remaining weight in percent of the
// capacity, red at or below the alarm weight, with remaining weight,
// capacity and site in its tooltip. The tiles follow the device snapshot;
// the filters take effect at "刷新", and their lists are collected from the
// snapshot each time one drops down.
#include <QWidget>

#include "core/datacenter/device_snapshot.h"

class QAbstractItemModel;
class QListView;
class QPushButton;

namespace quarnel::ui {

class Core;
class PopupAnnouncingComboBox;
class LevelFilterProxy;
class LevelTileModel;

class LevelView : public QWidget {
  Q_OBJECT
 public:
  explicit LevelView(Core& core, QWidget* parent = nullptr);

  PopupAnnouncingComboBox* CompanyFilter() const { return companyFilter_; }
  PopupAnnouncingComboBox* SiteFilter() const { return siteFilter_; }
  QPushButton* RefreshButton() const { return refreshButton_; }
  QListView* TileList() const { return tileList_; }
  // Every device of the snapshot, one row each.
  LevelTileModel* Model() const { return model_; }
  // The tiles shown: the devices that passed the filters at the last "刷新".
  QAbstractItemModel* Tiles() const;
  int TileCount() const;
  // Asks for a tank action (TankAction as int) on the tank of a shown tile.
  void RequestTankAction(const QModelIndex& tile, int action);

 signals:
  // The context menu and the double click of a tile.
  void tankActionRequested(const QString& instrumentId, int action);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RefillFilter(PopupAnnouncingComboBox& filter, int role);
  void ApplyFilters();
  void ShowTankMenu(const QPoint& position);

  PopupAnnouncingComboBox* companyFilter_;
  PopupAnnouncingComboBox* siteFilter_;
  QPushButton* refreshButton_;
  LevelTileModel* model_;
  LevelFilterProxy* shown_;
  QListView* tileList_;
};

}  // namespace quarnel::ui
