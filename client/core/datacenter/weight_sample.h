#pragma once
// One weight sample of a weight-history answer (24 bytes on the wire).
#include <array>
#include <cstdint>

#include "protocol/byte_order.h"
#include "protocol/record_layouts.h"
#include "protocol/wire_timestamp.h"

namespace quarnel {

struct WeightSample {
  static constexpr int kSize = pelmark::kWeightSampleSize;
  std::array<uint8_t, pelmark::kInstrumentIdSize> key{};
  int32_t firstValue = 0;
  uint32_t weightKg = 0;
  pelmark::WireTimestamp time;

  static WeightSample Parse(const uint8_t* p) {
    WeightSample s;
    namespace f = pelmark::weight_sample;
    for (size_t i = 0; i < s.key.size(); ++i) s.key[i] = p[i];
    s.firstValue = pelmark::GetI32(p + f::kFirstValue);
    s.weightKg = pelmark::GetU32(p + f::kWeight);
    s.time = pelmark::WireTimestamp::Parse(p + f::kTime);
    return s;
  }
};

}  // namespace quarnel
