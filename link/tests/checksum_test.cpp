#include "codec/checksum.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "codec/link_keys.h"

namespace pelmark {
namespace {

const uint8_t kDigits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

uint16_t BytewiseModbus(const std::vector<uint8_t>& data) {
  uint16_t crc = 0xFFFF;
  for (uint8_t b : data) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

TEST(Checksum, ModbusCheckValue) { EXPECT_EQ(Crc16Modbus(kDigits, 9), 0x4B37); }

TEST(Checksum, FrameChecksumAddsTheSharedAddend) {
  EXPECT_EQ(FrameChecksum(kDigits, 9), static_cast<uint16_t>(0x4B37 + 0x2B4C));
}

TEST(Checksum, SlicedCrcMatchesBytewiseAtEveryLengthAndAlignment) {
  std::mt19937 rng(7);
  std::vector<uint8_t> data(300);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  for (size_t start = 0; start < 8; ++start)
    for (size_t len = 0; len + start <= data.size(); len += 13) {
      std::vector<uint8_t> slice(data.begin() + start, data.begin() + start + len);
      ASSERT_EQ(Crc16Modbus(slice.data(), slice.size()), BytewiseModbus(slice)) << start << "+" << len;
    }
}

TEST(Checksum, FileChecksumIsStandardCrc32) {
  EXPECT_EQ(FileChecksum(kDigits, 9), 0xCBF43926u);
  EXPECT_EQ(FileChecksum(nullptr, 0), 0u);
}

}  // namespace
}  // namespace pelmark
