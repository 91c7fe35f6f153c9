#pragma once
// Little-endian stores and loads used on the wire and in the library's files.
// A missing pointer stores nothing and loads 0.
#include <cstdint>

namespace pelmark {

inline void PutU16(uint8_t* dst, uint16_t value) {
  if (!dst) return;
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutU32(uint8_t* dst, uint32_t value) {
  if (!dst) return;
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
  dst[2] = static_cast<uint8_t>(value >> 16);
  dst[3] = static_cast<uint8_t>(value >> 24);
}

inline uint16_t GetU16(const uint8_t* src) {
  if (!src) return 0;
  return static_cast<uint16_t>(src[0] | (src[1] << 8));
}

inline uint32_t GetU32(const uint8_t* src) {
  if (!src) return 0;
  return static_cast<uint32_t>(src[0]) | (static_cast<uint32_t>(src[1]) << 8) |
         (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[3]) << 24);
}

}  // namespace pelmark
