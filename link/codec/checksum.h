#pragma once
#include <cstddef>
#include <cstdint>

namespace pelmark {

// CRC-16/MODBUS without the link's addend (exposed for tests and benchmarks).
uint16_t Crc16Modbus(const uint8_t* bytes, size_t count);

// Frame checksum: CRC-16/MODBUS plus the shared addend, modulo 65,536.
uint16_t FrameChecksum(const uint8_t* bytes, size_t count);

// File checksum of the cache files: the standard CRC-32 (zlib's crc32()).
uint32_t FileChecksum(const uint8_t* bytes, size_t count);

}  // namespace pelmark
