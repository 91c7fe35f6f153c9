#pragma once
// One device of the library's device table, as the model keeps it: the raw
// 208-byte record with named reads of the fields the program uses.
#include <array>
#include <cstdint>

#include "core/datacenter/little_endian.h"

namespace quarnel {

struct GprsBaseInfo {
  static constexpr int kSize = 208;
  static constexpr int kRemainingOffset = 56;
  static constexpr int kAlarmWeightOffset = 188;
  static constexpr int kTankNoOffset = 68;
  static constexpr int kTankNoWidth = 8;

  std::array<uint8_t, kSize> bytes{};

  const uint8_t* InstrumentId() const { return bytes.data(); }
  bool Online() const { return bytes[40] == 1; }
  int32_t Remaining() const { return LoadI32(bytes.data() + kRemainingOffset); }
  void SetRemaining(int32_t kg) { StoreI32(bytes.data() + kRemainingOffset, kg); }
  float CoordX() const { return LoadF32(bytes.data() + 60); }
  float CoordY() const { return LoadF32(bytes.data() + 64); }
  const uint8_t* TankNoField() const { return bytes.data() + kTankNoOffset; }
  int32_t AlarmWeight() const { return LoadI32(bytes.data() + kAlarmWeightOffset); }
  uint32_t Capacity() const { return LoadU32(bytes.data() + 196); }
};

}  // namespace quarnel
