#pragma once
// Tank markers as the page's updateTanks takes them, written straight as
// JSON text (UTF-8): for a whole fleet this costs a fraction of building
// the same through Qt's JSON objects. The fields are those of TankJson
// (tank_json.h), which the tests hold it to. The text is also a safe script
// literal: the two line separators JSON allows raw are written as escapes.
#include <string>
#include <string_view>

#include "ui/views/map/geo/tank_marker.h"

namespace quarnel {

void AppendTankJsonText(std::string& out, const TankMarker& marker);
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace quarnel
