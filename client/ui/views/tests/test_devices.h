#pragma once
// Device records as the link library's table holds them, for the views'
// tests and benchmarks over the in-process link.
#include <array>
#include <cstdint>
#include <string>

#include "core/datacenter/tests/live_record_builder.h"

namespace views_testing {

// A device as the tests say it: tank, company, site, weights, online flag
// (and a position and address where a test needs them).
using TestDevice = quarnel::testing::LiveDevice;

// A 208-byte record with a distinct instrument ID per serial.
inline std::array<uint8_t, 208> DeviceRecord(int serial, const TestDevice& d) {
  return quarnel::testing::LiveRecord(serial, d);
}

}  // namespace views_testing
