#pragma once
// LevelView, the view "余量信息": one tile per device that passes the company
// and site filters, in rows of four on a scrollable page. A tile is the tank
// number right-aligned left of a bar of the remaining weight in percent of
// the capacity, red at or below the alarm weight, with remaining weight,
// capacity and site in its tooltip. The tiles are built when the view opens
// and at every "刷新"; the filters are read then, and their lists are
// collected from the device list each time one drops down.
#include <QScrollArea>
#include <functional>
#include <vector>

#include "ui/views/operator_view.h"
#include "ui/views/remaining_level/level_tiles.h"

class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class PopupAnnouncingComboBox;

class LevelView : public QScrollArea, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 366.
  enum Control { kCompanyFilter = 1013, kSiteFilter = 1015, kRefreshButton = 1079 };
  static constexpr int kFirstBarId = 6000;

  explicit LevelView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr);

  PopupAnnouncingComboBox* CompanyFilter() const { return companyFilter_; }
  PopupAnnouncingComboBox* SiteFilter() const { return siteFilter_; }
  QPushButton* RefreshButton() const { return refreshButton_; }

  // Rebuilds the tiles from a fresh device list; keeps them when the link's
  // device table is not ready.
  void BuildTiles();
  const std::vector<LevelTile>& Tiles() const { return tiles_; }
  int TileCount() const { return static_cast<int>(tiles_.size()); }
  // The page the tiles stand on.
  QWidget* Page() const { return widget(); }

  void OnNotification(int message) override { (void)message; }
  void Tour(TourGuide& guide, std::function<void()> done) override;

 private:
  void RefillFilter(PopupAnnouncingComboBox& filter, QString (*nameOf)(const LevelDevice&));

  quarnel::DataCenter& dataCenter_;
  PopupAnnouncingComboBox* companyFilter_;
  PopupAnnouncingComboBox* siteFilter_;
  QPushButton* refreshButton_;
  // Holds the tiles of the last build; replaced as a whole by the next.
  QWidget* tileLayer_ = nullptr;
  std::vector<LevelTile> tiles_;
};

}  // namespace quarnel::ui
