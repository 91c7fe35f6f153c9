#pragma once
// The devices as every view reads them: one immutable snapshot, published by
// the core after each device refresh or device information answer that
// changed anything. Views share the same snapshot; nobody copies the rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/forecast/tank_forecast.h"
#include "core/datacenter/link_state.h"
#include "core/store/device_time.h"

namespace quarnel {

// One tank. Live values (position, remaining weight, online flag, capacity)
// come from the latest device table of the link; descriptive values from the
// latest device information answer, or from the device table until one came.
struct DeviceRow {
  std::string instrumentId;  // "86 10 5B 6D A9 56 00 01"
  std::string tankNo;
  std::string companyName;
  std::string siteName;
  std::string address;
  std::string contactPhone;
  std::string description;
  std::string mortarType;
  int32_t remaining = 0;    // kg; -1 when the reading is not a weight
  int32_t alarmWeight = 0;  // kg
  uint32_t capacity = 0;    // kg, the 100 % mark
  bool online = false;
  int32_t longOffline = 0;  // the server marks the tank long-term offline
  double coordX = 0;        // latitude, WGS84, as the link carries it
  double coordY = 0;        // longitude, WGS84
  DeviceTime timeStamp;     // time of the device information
  int32_t deviceStatus = 0;
  int32_t detailTracking = 0;
  int32_t deviceFlag = 0;
  bool infoReceived = false;  // a device information answer named this tank
  // When it reaches its alarm weight and runs empty (TankForecastBook).
  forecast::TankForecast forecast;
  // When the remaining weight last changed as this program saw it (seconds
  // since 1970 UTC, kept across runs); 0 when unknown.
  int64_t weightChangedAt = 0;
  // Online, yet the weight has not changed for [display] StuckHours.
  bool readingStuck = false;

  // "缺料" when the alarm weight reaches the remaining weight (a reading that
  // is not a weight counts as -1), else "正常": the state as of now.
  bool Low() const { return alarmWeight >= remaining; }

  friend bool operator==(const DeviceRow&, const DeviceRow&) = default;
};

inline constexpr const char* kDeviceStateLow = "缺料";
inline constexpr const char* kDeviceStateNormal = "正常";
inline constexpr const char* kReadingStuckText = "读数长时间未变";
inline const char* StateTextOf(const DeviceRow& row) { return row.Low() ? kDeviceStateLow : kDeviceStateNormal; }

struct DeviceSnapshot {
  // Grows by one with every published change; 0 for the empty snapshot
  // before the first device table.
  uint64_t revision = 0;
  std::vector<DeviceRow> rows;  // in the link's device order
  // The link when the snapshot was published: rows of a snapshot whose link
  // is stale are no longer current.
  LinkState link;
};

using DeviceSnapshotPtr = std::shared_ptr<const DeviceSnapshot>;

}  // namespace quarnel
