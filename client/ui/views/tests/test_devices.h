#pragma once
// Device records as the link library's table holds them, for the views'
// tests and benchmarks over the in-process link.
#include <array>
#include <cstdint>
#include <string>

#include "core/datacenter/gprs_base_info.h"
#include "protocol/byte_order.h"
#include "protocol/record_layouts.h"
#include "protocol/gbk_text.h"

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
  namespace field = pelmark::gprs_base_info;
  std::array<uint8_t, 208> r{};
  r[0] = 0x86;
  r[1] = 0x10;
  r[6] = static_cast<uint8_t>(serial >> 8);
  r[7] = static_cast<uint8_t>(serial);
  r[field::kOnline] = d.online ? 1 : 0;
  pelmark::PutI32(r.data() + field::kRemaining, d.remaining);
  pelmark::WriteGbkFieldLossy(r.data() + field::kTankNo, field::kTankNoWidth, d.tankNo);
  pelmark::WriteGbkFieldLossy(r.data() + field::kSiteName, field::kSiteNameWidth, d.site);
  pelmark::WriteGbkFieldLossy(r.data() + field::kCompanyName, field::kCompanyNameWidth, d.company);
  pelmark::PutI32(r.data() + field::kAlarmWeight, d.alarmWeight);
  pelmark::PutI32(r.data() + field::kCapacity, static_cast<int32_t>(d.capacity));
  return r;
}

}  // namespace views_testing
