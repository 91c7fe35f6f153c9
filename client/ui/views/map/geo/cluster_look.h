#pragma once
// How a cluster of tank markers looks at fleet zoom: the colour of the worst
// state inside it (see Severity) and the number of tanks that need a look at
// their material, so that one low tank among many normal ones shows.
#include <vector>

#include "ui/views/map/geo/tank_marker.h"

namespace quarnel {

struct ClusterLook {
  TankState colour = TankState::Normal;  // the state whose colour the bubble takes
  int lowCount = 0;                      // low on material or a bad reading

  bool operator==(const ClusterLook&) const = default;
};

ClusterLook ClusterLookOf(const std::vector<TankState>& states);

}  // namespace quarnel
