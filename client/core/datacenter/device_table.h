#pragma once
// What the model writes into the local device table: the live values of a
// whole device refresh and the device information records of 0x2003 answers.
#include <cstdint>
#include <vector>

#include "core/datacenter/gprs_base_info.h"

namespace quarnel {

class IDeviceTable {
 public:
  virtual ~IDeviceTable() = default;
  // Every device of one refresh, in list order (a row is updated or added).
  virtual void UpdateLiveValues(const std::vector<GprsBaseInfo>& devices) = 0;
  // count 472-byte device information records back to back (for each a row
  // is updated or added).
  virtual void UpdateInfoValues(const uint8_t* records, int count) = 0;
};

}  // namespace quarnel
