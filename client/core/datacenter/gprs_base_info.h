#pragma once
// One device of the library's device table, as the model keeps it: the raw
// 208-byte record with named reads of the fields the program uses.
#include <array>
#include <cstdint>

#include "protocol/byte_order.h"
#include "protocol/record_layouts.h"

namespace quarnel {

struct GprsBaseInfo {
  static constexpr int kSize = pelmark::kGprsBaseInfoSize;
  static constexpr int kTankNoWidth = pelmark::gprs_base_info::kTankNoWidth;
  static constexpr int kNameWidth = pelmark::gprs_base_info::kSiteNameWidth;

  std::array<uint8_t, kSize> bytes{};

  const uint8_t* InstrumentId() const { return bytes.data(); }
  bool Online() const { return bytes[pelmark::gprs_base_info::kOnline] == 1; }
  int32_t Remaining() const { return pelmark::GetI32(bytes.data() + pelmark::gprs_base_info::kRemaining); }
  void SetRemaining(int32_t kg) { pelmark::PutI32(bytes.data() + pelmark::gprs_base_info::kRemaining, kg); }
  float CoordX() const { return pelmark::GetF32(bytes.data() + pelmark::gprs_base_info::kCoordX); }
  float CoordY() const { return pelmark::GetF32(bytes.data() + pelmark::gprs_base_info::kCoordY); }
  const uint8_t* TankNoField() const { return bytes.data() + pelmark::gprs_base_info::kTankNo; }
  const uint8_t* SiteNameField() const { return bytes.data() + pelmark::gprs_base_info::kSiteName; }
  const uint8_t* CompanyNameField() const { return bytes.data() + pelmark::gprs_base_info::kCompanyName; }
  int32_t AlarmWeight() const { return pelmark::GetI32(bytes.data() + pelmark::gprs_base_info::kAlarmWeight); }
  uint32_t Capacity() const { return pelmark::GetU32(bytes.data() + pelmark::gprs_base_info::kCapacity); }
};

}  // namespace quarnel
