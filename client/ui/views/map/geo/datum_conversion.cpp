#include "ui/views/map/geo/datum_conversion.h"

#include <cmath>
#include <numbers>
#include <string>

namespace quarnel {
namespace {

constexpr double kPi = std::numbers::pi;
// Krasovsky 1940 ellipsoid, as the GCJ-02 formulas use it.
constexpr double kSemiMajorAxis = 6378245.0;
constexpr double kEccentricitySquared = 0.00669342162296594323;
constexpr double kBdPi = kPi * 3000.0 / 180.0;

bool OutsideMainlandChina(GeoPoint p) {
  return p.x < 72.004 || p.x > 137.8347 || p.y < 0.8293 || p.y > 55.8271;
}

double LatitudeShift(double x, double y) {
  double shift = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::abs(x));
  shift += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  shift += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
  shift += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
  return shift;
}

double LongitudeShift(double x, double y) {
  double shift = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::abs(x));
  shift += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
  shift += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
  shift += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
  return shift;
}

}  // namespace

std::optional<MapDatum> ParseMapDatum(std::string_view name) {
  std::string folded;
  for (const char c : name)
    if (c != '-' && c != '_' && c != ' ') folded += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (folded == "WGS84") return MapDatum::Wgs84;
  if (folded == "GCJ02") return MapDatum::Gcj02;
  if (folded == "BD09") return MapDatum::Bd09;
  return std::nullopt;
}

GeoPoint Wgs84ToGcj02(GeoPoint wgs84) {
  if (OutsideMainlandChina(wgs84)) return wgs84;
  double dLat = LatitudeShift(wgs84.x - 105.0, wgs84.y - 35.0);
  double dLon = LongitudeShift(wgs84.x - 105.0, wgs84.y - 35.0);
  const double radLat = wgs84.y / 180.0 * kPi;
  double magic = std::sin(radLat);
  magic = 1 - kEccentricitySquared * magic * magic;
  const double sqrtMagic = std::sqrt(magic);
  dLat = (dLat * 180.0) / ((kSemiMajorAxis * (1 - kEccentricitySquared)) / (magic * sqrtMagic) * kPi);
  dLon = (dLon * 180.0) / (kSemiMajorAxis / sqrtMagic * std::cos(radLat) * kPi);
  return {wgs84.x + dLon, wgs84.y + dLat};
}

GeoPoint Gcj02ToBd09(GeoPoint gcj02) {
  const double x = gcj02.x;
  const double y = gcj02.y;
  const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kBdPi);
  const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kBdPi);
  return {z * std::cos(theta) + 0.0065, z * std::sin(theta) + 0.006};
}

GeoPoint ConvertFromWgs84(GeoPoint wgs84, MapDatum datum) {
  switch (datum) {
    case MapDatum::Wgs84:
      return wgs84;
    case MapDatum::Gcj02:
      return Wgs84ToGcj02(wgs84);
    case MapDatum::Bd09:
      return Gcj02ToBd09(Wgs84ToGcj02(wgs84));
  }
  return wgs84;
}

}  // namespace quarnel
