#pragma once
// The lines of a tank marker's pop-up: tank number, site, remaining weight
// against the capacity with the fill, state and online flag. The page shows
// them as text, the first line bold.
#include <string>
#include <vector>

#include "ui/views/map/geo/tank_marker.h"

namespace quarnel {

std::vector<std::string> PopupLines(const TankMarker& marker);

// "12,345 / 30,000 kg（41%）"; "读数异常" for a reading that is not a
// weight; without the fill when the capacity is unknown.
std::string RemainingText(int32_t remaining, uint32_t capacity);

}  // namespace quarnel
