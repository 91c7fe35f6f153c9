#pragma once
// Device records as the link library's table holds them, for the views'
// tests and benchmarks over the in-process link.
#include <array>
#include <cstdint>
#include <string>

#include "core/datacenter/tests/live_record_builder.h"

namespace views_testing {

struct TestDevice {
  std::string tankNo;
  std::string company;
  std::string site;
  int32_t remaining = 0;
  uint32_t capacity = 0;
  int32_t alarmWeight = 0;
  bool online = true;
};

// A 208-byte record with a distinct instrument ID per serial.
inline std::array<uint8_t, 208> DeviceRecord(int serial, const TestDevice& d) {
  return quarnel::testing::LiveRecord(
      serial, {d.tankNo, d.company, d.site, d.remaining, d.capacity, d.alarmWeight, d.online, 0, 0, {}});
}

}  // namespace views_testing
