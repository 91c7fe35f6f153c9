#pragma once
// A position on the map: x is the longitude, y the latitude, in degrees.
namespace quarnel {

struct GeoPoint {
  double x = 0;
  double y = 0;

  bool operator==(const GeoPoint&) const = default;
};

}  // namespace quarnel
