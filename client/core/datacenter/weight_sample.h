#pragma once
// One weight sample of a weight-history answer (24 bytes on the wire).
#include <array>
#include <cstdint>

#include "core/datacenter/little_endian.h"
#include "core/datacenter/wire_timestamp.h"

namespace quarnel {

struct WeightSample {
  static constexpr int kSize = 24;
  std::array<uint8_t, 8> key{};
  int32_t firstValue = 0;
  uint32_t weightKg = 0;
  WireTimestamp time;

  static WeightSample Parse(const uint8_t* p) {
    WeightSample s;
    for (int i = 0; i < 8; ++i) s.key[i] = p[i];
    s.firstValue = LoadI32(p + 8);
    s.weightKg = LoadU32(p + 12);
    s.time = WireTimestamp::Parse(p + 16);
    return s;
  }
};

}  // namespace quarnel
