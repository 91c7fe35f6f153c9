#pragma once
// Rows made from the two records that feed the device table: the live
// device record of the server link (208 bytes) and the device information
// record of the device-information answer (472 bytes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/store/device_record.h"
#include "core/store/device_time.h"
#include "protocol/record_layouts.h"

namespace quarnel {


inline constexpr std::string_view kStateLow = "缺料";
inline constexpr std::string_view kStateNormal = "正常";

// The columns a live record refreshes on a row that exists.
struct LiveValues {
  std::string instrumentId;
  double coordX = 0;
  double coordY = 0;
  int32_t remaining = 0;
  bool online = false;  // any non-zero online byte
};

// Live rows carry this fixed time instead of a real one.
LocalSeconds LiveRowTime();

LiveValues LiveValuesOf(const uint8_t* gprsBaseInfo);
// The whole row a live record inserts; only an online byte of 1 is online.
DeviceRecord RecordFromLive(const uint8_t* gprsBaseInfo);
// The whole row an information record inserts; only an online byte of 1 is
// online. The update of an existing row takes any non-zero byte instead.
DeviceRecord RecordFromInfo(const uint8_t* deviceInfo, const LocalTimeConverter& toLocal);
bool InfoOnlineForUpdate(const uint8_t* deviceInfo);

}  // namespace quarnel
