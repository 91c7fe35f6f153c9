#pragma once
// Helpers of the store tests: a scratch folder and builders of the two raw
// records the device table is fed with.
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "protocol/gbk_text.h"
#include "core/store/device_sources.h"

namespace quarnel::test {

// A fresh folder below the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store_test_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

template <size_t N>
class RecordBytes {
 public:
  RecordBytes() { bytes_.fill(0); }
  const uint8_t* data() const { return bytes_.data(); }
  uint8_t* data() { return bytes_.data(); }

  void Id(std::array<uint8_t, 8> id) { std::memcpy(bytes_.data(), id.data(), id.size()); }
  // UTF-8 in, GBK bytes into the field, cut at the field's width.
  void Text(size_t at, size_t width, std::string_view utf8) {
    std::memset(bytes_.data() + at, 0, width);
    const std::string gbk = pelmark::Utf8ToGbkLossy(utf8);
    std::memcpy(bytes_.data() + at, gbk.data(), std::min(width, gbk.size()));
  }
  void U8(size_t at, uint8_t value) { bytes_[at] = value; }
  void U32(size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  void I32(size_t at, int32_t value) { U32(at, static_cast<uint32_t>(value)); }
  void F32(size_t at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(at, bits);
  }

 private:
  std::array<uint8_t, N> bytes_;
};

// A live device record with the fields the device table reads.
struct LiveRecord : RecordBytes<pelmark::kGprsBaseInfoSize> {
  LiveRecord& Address(std::string_view t) { Text(8, 32, t); return *this; }
  LiveRecord& Online(uint8_t v) { U8(40, v); return *this; }
  LiveRecord& LongOffline(uint8_t v) { U8(41, v); return *this; }
  LiveRecord& DetailTracking(uint8_t v) { U8(42, v); return *this; }
  LiveRecord& DeviceFlag(uint8_t v) { U8(44, v); return *this; }
  LiveRecord& DeviceStatus(uint8_t v) { U8(55, v); return *this; }
  LiveRecord& Remaining(int32_t v) { I32(56, v); return *this; }
  LiveRecord& X(float v) { F32(60, v); return *this; }
  LiveRecord& Y(float v) { F32(64, v); return *this; }
  LiveRecord& Tank(std::string_view t) { Text(68, 8, t); return *this; }
  LiveRecord& Site(std::string_view t) { Text(76, 32, t); return *this; }
  LiveRecord& Company(std::string_view t) { Text(108, 32, t); return *this; }
  LiveRecord& Description(std::string_view t) { Text(140, 32, t); return *this; }
  LiveRecord& Phone(std::string_view t) { Text(172, 16, t); return *this; }
  LiveRecord& AlarmWeight(int32_t v) { I32(188, v); return *this; }
  LiveRecord& WithId(std::array<uint8_t, 8> id) { Id(id); return *this; }
};

// A device information record with the fields the device table reads.
struct InfoRecord : RecordBytes<pelmark::kDeviceInfoRecordSize> {
  InfoRecord& Company(std::string_view t) { Text(8, 32, t); return *this; }
  InfoRecord& Address(std::string_view t) { Text(40, 32, t); return *this; }
  InfoRecord& Phone(std::string_view t) { Text(88, 16, t); return *this; }
  InfoRecord& Time(uint32_t unixSeconds) { U32(104, unixSeconds); return *this; }
  InfoRecord& Online(uint8_t v) { U8(112, v); return *this; }
  InfoRecord& LongOffline(uint8_t v) { U8(113, v); return *this; }
  InfoRecord& DeviceStatus(uint8_t v) { U8(115, v); return *this; }
  InfoRecord& Description(std::string_view t) { Text(372, 32, t); return *this; }
  InfoRecord& Mortar(std::string_view t) { Text(404, 8, t); return *this; }
  InfoRecord& AlarmWeight(int32_t v) { I32(416, v); return *this; }
  InfoRecord& Tank(std::string_view t) { Text(420, 8, t); return *this; }
  InfoRecord& Site(std::string_view t) { Text(428, 32, t); return *this; }
  InfoRecord& WithId(std::array<uint8_t, 8> id) { Id(id); return *this; }
};

// The ID "10 20 30 40 AB CD hi lo" of numbered test devices.
inline std::array<uint8_t, 8> TestId(uint16_t n) {
  return {0x10, 0x20, 0x30, 0x40, 0xAB, 0xCD, static_cast<uint8_t>(n >> 8),
          static_cast<uint8_t>(n)};
}

}  // namespace quarnel::test
