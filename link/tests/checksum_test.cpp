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

uint32_t BitwiseCrc32(const uint8_t* data, size_t count) {
  uint32_t crc = 0xFFFFFFFF;
  for (size_t i = 0; i < count; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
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

// The wide carry-less-multiply paths take over on long runs; their head and
// tail handling shows at odd lengths and starts. The last length is a whole
// cache file.
TEST(Checksum, FileChecksumMatchesBitwiseOnLongAndUnalignedRuns) {
  std::mt19937 rng(11);
  std::vector<uint8_t> data(2687488 + 64);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  for (const size_t start : {0, 1, 7, 33})
    for (const size_t len : {1, 15, 16, 63, 64, 65, 255, 256, 257, 1023, 4097, 65537, 2687488}) {
      SCOPED_TRACE(testing::Message() << start << "+" << len);
      EXPECT_EQ(FileChecksum(data.data() + start, len), BitwiseCrc32(data.data() + start, len));
    }
}

}  // namespace
}  // namespace pelmark
