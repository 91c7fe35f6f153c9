#pragma once
// A tank marker as the page's updateTanks takes it.
#include <QJsonObject>

#include "ui/views/map/geo/tank_marker.h"

// {key, label, tankNo, site, remaining, state ("normal", "low", "offline",
//  "bad"), stateName, severity (the cluster takes its highest), low (counted
//  as low on a cluster), popup (the pop-up's lines), x, y}

namespace quarnel::ui {

QJsonObject TankJson(const quarnel::TankMarker& marker);

}  // namespace quarnel::ui
