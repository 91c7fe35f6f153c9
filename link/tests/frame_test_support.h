#pragma once
// Small helpers for frame tests: build a frame into a vector.
#include <cstdint>
#include <cstring>
#include <vector>

#include "codec/frame.h"

namespace pelmark::testing {

inline std::vector<uint8_t> MakeFrame(uint16_t cmd, uint32_t seq, const std::vector<uint8_t>& payload,
                                      uint16_t result = 0) {
  std::vector<uint8_t> frame(payload.size() + kFrameOverhead);
  frame.resize(static_cast<size_t>(
      BuildFrame(frame.data(), cmd, result, seq, payload.data(), static_cast<int>(payload.size()))));
  return frame;
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace pelmark::testing
