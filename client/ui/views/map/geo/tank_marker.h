#pragma once
// What the map shows of a tank: its marker's label, position and colour, and
// the lines of its pop-up; and which devices of the snapshot are placed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "ui/views/map/geo/geo_point.h"

namespace quarnel {

inline constexpr std::string_view kTankLabelPrefix = "罐号：";

// Marker colours, the worst first: a reading that is not a weight
// (negative), low on material (remaining weight at or below the alarm
// weight), then offline, otherwise normal. An offline tank's last reading
// still tells whether it needs material; the pop-up names the online flag
// apart.
enum class TankState { Normal, Low, Offline, BadReading };

TankState StateOf(const DeviceRow& device);
// The state as the pop-up names it.
std::string_view StateName(TankState state);
// How much a state asks for the operator's eye: a cluster of markers takes
// the colour of its highest. Low material and a bad reading rank first
// (something must be done at the site), then offline, then normal.
int Severity(TankState state);
// Counted as "low" on a cluster: low on material or a bad reading.
bool NeedsMaterialCheck(TankState state);

// A device has a position when both coordinates are non-zero.
bool HasPosition(const DeviceRow& device);
// The device's WGS84 position: coordY is the longitude, coordX the latitude.
GeoPoint PositionOf(const DeviceRow& device);

struct TankMarker {
  std::string key;  // the instrument ID: one marker per device
  std::string label;  // "罐号：" and the tank number
  std::string tankNo;
  std::string site;
  int32_t remaining = 0;
  uint32_t capacity = 0;
  bool online = false;
  TankState state = TankState::Normal;
  GeoPoint position;  // in the tiles' datum
  bool stuck = false;  // online, the reading has not changed for long
  bool stale = false;  // the link is down: the marker is not current
  std::string forecast;  // lines of the tank's forecast, '\n' between them

  bool operator==(const TankMarker&) const = default;
};

// The marker of a device at a converted position.
TankMarker MarkerOf(const DeviceRow& device, GeoPoint position);

// The first device (in the order given) with a position whose tank number,
// site, company or address contains the text (ASCII letters in any case);
// nullptr for none or for an empty text.
const DeviceRow* FindTank(const std::vector<const DeviceRow*>& devices, std::string_view text);

}  // namespace quarnel
