#pragma once
// TankActions routes what an operator asks for one tank from any view (a
// status-list alarm row, a level tile, the map's popup) to the view that
// does it: the map locates the tank, the history curve asks for its last
// 24 hours, the device list opens its editor. The tank is named by its
// instrument ID and found in the core's device list; an alarm row names
// its alarm, whose record holds the ID (and the tank number for a device no
// longer listed).
#include <QDateTime>
#include <QObject>
#include <functional>

#include "ui/views/tank_action.h"

class QWidget;

namespace quarnel::ui {

class Core;

class TankActions : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    // Shows the view of that dialog id in the middle pane; returns it.
    std::function<QWidget*(int dialogId)> showView;
    // Centres the map view on the tank number.
    std::function<void(QWidget* mapView, const QString& tankNo)> locateOnMap;
    std::function<QDateTime()> now = &QDateTime::currentDateTime;
  };

  TankActions(Core& core, Hooks hooks, QObject* parent = nullptr);

  bool RunForAlarm(qint64 alarmId, int action);
  // Routes the tankActionRequested(QString, int) signal of a view that has
  // one (the level view, the map view).
  void Follow(QObject* view);

 public slots:
  // False when the tank is unknown or the action is not one of ours.
  bool Run(const QString& instrumentId, int action);

 private:
  bool Act(const QString& instrumentId, const QString& tankNo, TankAction action);

  Core& core_;
  Hooks hooks_;
};

}  // namespace quarnel::ui
