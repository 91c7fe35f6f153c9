#pragma once
// StatisticsView, the view "实时统计": six pie charts of the account's fleet
// (online state, material state, fill level; tanks per company, mortar type
// and site) and two buttons. The count button shows how many devices the
// device list holds, once the link's device table has been ready; the spare
// button does nothing. The charts follow the device snapshot.
#include <QWidget>
#include <array>
#include <functional>

#include "core/datacenter/device_snapshot.h"
#include "ui/views/realtime_statistics/fleet_statistics.h"

class QPushButton;

namespace quarnel::ui {

class Core;
class PieChart;
class StaleDataBanner;

class StatisticsView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCharts = 6;

  // Shows a message with an OK button; the default is a message box.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;

  StatisticsView(Core& core, QWidget* parent = nullptr, MessageShower showMessage = {});

  PieChart* Chart(int index) const { return charts_[static_cast<size_t>(index)]; }
  QPushButton* CountButton() const { return countButton_; }
  QPushButton* SpareButton() const { return spareButton_; }
  // What chart index shows.
  static FleetTopic TopicOf(int chartIndex);
  // The number of tanks the charts count.
  int TankCount() const;

 private:
  void ShowDevices(quarnel::DeviceSnapshotPtr snapshot);
  void OnCountButton();

  MessageShower showMessage_;
  std::array<PieChart*, kCharts> charts_{};
  QPushButton* countButton_;
  QPushButton* spareButton_;
  quarnel::DeviceSnapshotPtr snapshot_;
  StaleDataBanner* staleBanner_ = nullptr;
};

}  // namespace quarnel::ui
