/*
 * Decides how a device row appears on the map: its state, that state's pop-up name and rank,
 * whether it has a position, and the TankMarker built from it. FindTank walks the given devices in
 * order, skips unplaced ones and does a case-insensitive ASCII substring match.
 */
#include "ui/views/map/geo/tank_marker.h"

#include <algorithm>

namespace quarnel {
namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Contains(std::string_view haystack, std::string_view needle) {
  // An empty needle matches at the start of any non-empty haystack; FindTank rejects empty text
  // before calling this.
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), [](char a, char b) {
           return FoldAscii(a) == FoldAscii(b);
         }) != haystack.end();
}

}  // namespace

// The order of the tests matters. A negative remaining is also at or below any non-negative alarm
// weight, so it must be caught first. An offline tank at 500 with alarm weight 1000 still comes
// out Low.
TankState StateOf(const DeviceRow& device) {
  if (device.remaining < 0) return TankState::BadReading;
  if (device.remaining <= device.alarmWeight) return TankState::Low;
  if (!device.online) return TankState::Offline;
  return TankState::Normal;
}

std::string_view StateName(TankState state) {
  switch (state) {
    case TankState::Normal:
      return "正常";
    case TankState::Low:
      return "缺料";
    case TankState::Offline:
      return "离线";
    case TankState::BadReading:
      return "读数异常";
  }
  return "";
}

int Severity(TankState state) {
  switch (state) {
    case TankState::Normal:
      return 0;
    case TankState::Offline:
      return 1;
    case TankState::Low:
    case TankState::BadReading:
      return 2;
  }
  return 0;
}

bool NeedsMaterialCheck(TankState state) { return state == TankState::Low || state == TankState::BadReading; }

// A zero on either axis counts as no position.
bool HasPosition(const DeviceRow& device) { return device.coordX != 0 && device.coordY != 0; }

GeoPoint PositionOf(const DeviceRow& device) { return {device.coordY, device.coordX}; }

// The stale and forecast fields keep their defaults here; MapView fills them in afterwards.
TankMarker MarkerOf(const DeviceRow& device, GeoPoint position) {
  TankMarker marker;
  marker.key = device.instrumentId;
  marker.label = std::string(kTankLabelPrefix) + device.tankNo;
  marker.tankNo = device.tankNo;
  marker.site = device.siteName;
  marker.remaining = device.remaining;
  marker.capacity = device.capacity;
  marker.online = device.online;
  marker.state = StateOf(device);
  marker.position = position;
  marker.stuck = device.readingStuck;
  return marker;
}

const DeviceRow* FindTank(const std::vector<const DeviceRow*>& devices, std::string_view text) {
  if (text.empty()) return nullptr;
  // The first match wins, so the caller's order decides between several tanks that match.
  for (const DeviceRow* d : devices) {
    if (!HasPosition(*d)) continue;
    if (Contains(d->tankNo, text) || Contains(d->siteName, text) || Contains(d->companyName, text) ||
        Contains(d->address, text))
      return d;
  }
  return nullptr;
}

}  // namespace quarnel
