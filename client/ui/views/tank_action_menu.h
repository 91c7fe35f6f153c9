#pragma once
// The tank actions as entries of a context menu: each entry, when chosen,
// calls back with its action. The first entry is the default (bold), the
// one a double click takes.
#include <QAction>
#include <QMenu>
#include <functional>

#include "ui/views/tank_action.h"

namespace quarnel::ui {

inline void AddTankActions(QMenu& menu, const std::function<void(TankAction)>& chosen) {
  for (TankAction action : TankActionsInMenuOrder()) {
    QAction* entry = menu.addAction(TankActionText(action));
    QObject::connect(entry, &QAction::triggered, &menu, [chosen, action] { chosen(action); });
    if (action == TankActionsInMenuOrder().front()) menu.setDefaultAction(entry);
  }
}

}  // namespace quarnel::ui
