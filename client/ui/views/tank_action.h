#pragma once
// What an operator can do with one tank from any view that shows it (a
// status-list alarm row, a level tile, the map's popup): the views only name
// the tank by its instrument ID and the action; the application switches to
// the view that does it. Views carry the action as an int in their
// tankActionRequested(QString instrumentId, int action) signals.
#include <QList>
#include <QString>
#include <optional>

namespace quarnel::ui {

enum class TankAction : int {
  Locate = 0,      // "在地图上定位"
  History24h = 1,  // "历史曲线（最近24小时）"
  DeviceInfo = 2,  // "设备信息"
};

// In the order a context menu lists them; the first is a double click's.
inline QList<TankAction> TankActionsInMenuOrder() {
  return {TankAction::Locate, TankAction::History24h, TankAction::DeviceInfo};
}

inline QString TankActionText(TankAction action) {
  switch (action) {
    case TankAction::Locate: return QStringLiteral("在地图上定位");
    case TankAction::History24h: return QStringLiteral("历史曲线（最近24小时）");
    case TankAction::DeviceInfo: return QStringLiteral("设备信息");
  }
  return {};
}

// The action a signal's int names; none for any other value.
inline std::optional<TankAction> TankActionOf(int value) {
  for (TankAction action : TankActionsInMenuOrder())
    if (static_cast<int>(action) == value) return action;
  return std::nullopt;
}

}  // namespace quarnel::ui
