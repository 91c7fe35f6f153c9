#pragma once
// Builds the link's 208-byte device record (the live record of its device
// table) from plain values, for the tests and benchmarks of the user
// interface: they say what a device is and never touch the record layout.
#include <array>
#include <cstdint>
#include <string>

#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "protocol/record_layouts.h"

namespace quarnel::testing {

struct LiveDevice {
  std::string tankNo;
  std::string company;
  std::string site;
  int32_t remaining = 0;
  uint32_t capacity = 0;
  int32_t alarmWeight = 0;
  bool online = true;
  double coordX = 0;  // latitude
  double coordY = 0;  // longitude
  std::string address{};  // empty unless a test names it
};

// The record with a distinct instrument ID per serial:
// "86 10 00 00 00 00 HH LL" with the serial's two low bytes.
inline std::array<uint8_t, pelmark::kGprsBaseInfoSize> LiveRecord(int serial, const LiveDevice& d) {
  namespace field = pelmark::gprs_base_info;
  std::array<uint8_t, pelmark::kGprsBaseInfoSize> r{};
  r[0] = 0x86;
  r[1] = 0x10;
  r[6] = static_cast<uint8_t>(serial >> 8);
  r[7] = static_cast<uint8_t>(serial);
  r[field::kOnline] = d.online ? 1 : 0;
  pelmark::PutI32(r.data() + field::kRemaining, d.remaining);
  pelmark::PutF32(r.data() + field::kCoordX, static_cast<float>(d.coordX));
  pelmark::PutF32(r.data() + field::kCoordY, static_cast<float>(d.coordY));
  pelmark::WriteGbkFieldLossy(r.data() + field::kTankNo, field::kTankNoWidth, d.tankNo);
  pelmark::WriteGbkFieldLossy(r.data() + field::kSiteName, field::kSiteNameWidth, d.site);
  pelmark::WriteGbkFieldLossy(r.data() + field::kCompanyName, field::kCompanyNameWidth, d.company);
  pelmark::WriteGbkFieldLossy(r.data() + field::kAddress, field::kAddressWidth, d.address);
  pelmark::PutI32(r.data() + field::kAlarmWeight, d.alarmWeight);
  pelmark::PutI32(r.data() + field::kCapacity, static_cast<int32_t>(d.capacity));
  return r;
}

}  // namespace quarnel::testing
