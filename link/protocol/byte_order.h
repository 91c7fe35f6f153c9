#pragma once
// Little-endian stores and loads of the wire, the records and the library's
// files: every multi-byte number there is little-endian. A missing pointer
// stores nothing and loads 0.
#include <cstdint>
#include <cstring>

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

inline void PutI32(uint8_t* dst, int32_t value) { PutU32(dst, static_cast<uint32_t>(value)); }

// IEEE 754 single precision, bits as a u32.
inline void PutF32(uint8_t* dst, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(dst, bits);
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

inline int32_t GetI32(const uint8_t* src) { return static_cast<int32_t>(GetU32(src)); }

inline float GetF32(const uint8_t* src) {
  const uint32_t bits = GetU32(src);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace pelmark
