#include "ui/views/map/geo/cluster_look.h"

namespace quarnel {

ClusterLook ClusterLookOf(const std::vector<TankState>& states) {
  ClusterLook look;
  for (const TankState state : states) {
    // The first of equal rank stays: low and a bad reading share a colour.
    if (Severity(state) > Severity(look.colour)) look.colour = state;
    if (NeedsMaterialCheck(state)) ++look.lowCount;
  }
  return look;
}

}  // namespace quarnel
