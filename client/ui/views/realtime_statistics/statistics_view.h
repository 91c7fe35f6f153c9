#pragma once
// StatisticsView, the view "实时统计": six pie charts of the account's fleet
// (online state, material state, fill level; tanks per company, mortar type
// and site) and two buttons. Button 1011 shows how many devices the server
// link's device table holds, once that table is ready; button 1012 does
// nothing. The charts follow the device list: at every device information
// notification (0x2403) and every 2 s, in step with the frame's device refresh.
#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

#include "ui/views/operator_view.h"
#include "ui/views/realtime_statistics/fleet_statistics.h"

class QPushButton;
class QTimer;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class PieChart;

class StatisticsView : public QWidget, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 310.
  enum Control { kCountButton = 1011, kSpareButton = 1012 };
  // The chart controls in chart order 0 to 5.
  static constexpr std::array<int, 6> kChartIds = {1031, 1032, 1033, 1034, 1035, 1042};
  static constexpr int kFollowIntervalMs = 2000;

  // Shows a message with an OK button; the default is a message box.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

  StatisticsView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr, MessageShower showMessage = {});

  PieChart* Chart(int index) const { return charts_[static_cast<size_t>(index)]; }
  QPushButton* Button(int id) const;
  // What chart index shows.
  static FleetTopic TopicOf(int chartIndex);
  // The number of tanks the charts count.
  int TankCount() const { return tankCount_; }

  // Reads the device list (and the mortar types of the local device table
  // when asked) and redraws the charts.
  void UpdateCharts(bool rereadMortarTypes);

  void OnNotification(int message) override;
  void Tour(TourGuide& guide, std::function<void()> done) override;

 private:
  void OnCountButton();

  quarnel::DataCenter& dataCenter_;
  MessageShower showMessage_;
  std::array<PieChart*, 6> charts_{};
  QTimer* follow_;
  // Mortar types by instrument ID text, from the local device table.
  QHash<QString, QString> mortarTypes_;
  int tankCount_ = 0;
};

}  // namespace quarnel::ui
