#pragma once
// Conversion of the devices' WGS84 positions to the datum the map's tiles
// are drawn in, on this machine, with the published formulas: GCJ-02 (the
// offset datum of maps of mainland China; positions outside it stay as they
// are) and BD-09 (GCJ-02 with a further offset).
#include <optional>
#include <string_view>

#include "ui/views/map/geo/geo_point.h"

namespace quarnel {

enum class MapDatum { Wgs84, Gcj02, Bd09 };

// "WGS84", "GCJ02" or "BD09" (also with a hyphen, any letter case).
std::optional<MapDatum> ParseMapDatum(std::string_view name);

GeoPoint Wgs84ToGcj02(GeoPoint wgs84);
GeoPoint Gcj02ToBd09(GeoPoint gcj02);

// The point in the given datum.
GeoPoint ConvertFromWgs84(GeoPoint wgs84, MapDatum datum);

}  // namespace quarnel
