#pragma once
// Makes the rows of the device snapshot: the live records of the link's
// device table, in its order, with the descriptive values of the latest
// device information answer for each tank laid over them.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/datacenter/gprs_base_info.h"
#include "core/store/device_record.h"

namespace quarnel {

class DeviceSnapshotBuilder {
 public:
  explicit DeviceSnapshotBuilder(LocalTimeConverter toLocal = SystemLocalTime) : toLocal_(std::move(toLocal)) {}

  // Keeps the descriptive values of count 472-byte device information
  // records, the latest per instrument ID.
  void TakeInfo(const uint8_t* records, int count);
  // One row per live record, in their order.
  std::vector<DeviceRow> Rows(const std::vector<GprsBaseInfo>& live) const;
  // The server marks the tank long-term offline: its latest information
  // answer says so, or, before one came, its live record.
  bool LongOffline(const GprsBaseInfo& live) const;

 private:
  LocalTimeConverter toLocal_;
  std::unordered_map<std::string, DeviceRecord> info_;  // by instrument ID text
};

// The row of one live record alone, before any information answer.
DeviceRow RowFromLive(const GprsBaseInfo& live);

}  // namespace quarnel
