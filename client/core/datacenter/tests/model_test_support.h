#pragma once
// Records and helpers shared by the model's tests.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/datacenter/device_table.h"
#include "protocol/byte_order.h"

namespace quarnel::testing {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-dc-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A device whose ID bytes are 0xD0, index (big-endian in bytes 6-7) and 1.
inline std::array<uint8_t, 208> MakeDevice(int index, const std::string& tankNo = "", int32_t remaining = 1000,
                                           int32_t alarmWeight = 100) {
  std::array<uint8_t, 208> r{};
  r[0] = 0xD0;
  r[6] = static_cast<uint8_t>(index >> 8);
  r[7] = static_cast<uint8_t>(index);
  r[40] = 1;
  pelmark::PutI32(r.data() + 56, remaining);
  std::copy(tankNo.begin(), tankNo.begin() + std::min<size_t>(tankNo.size(), 8), r.begin() + 68);
  pelmark::PutI32(r.data() + 188, alarmWeight);
  return r;
}

inline std::array<uint8_t, 72> MakeUser(const std::string& name) {
  std::array<uint8_t, 72> r{};
  std::copy(name.begin(), name.end(), r.begin());
  r[20] = 0x5A;  // a byte past the name that travels with the record
  return r;
}

// The local device table as the model writes it.
class RecordingDeviceTable final : public IDeviceTable {
 public:
  void UpdateLiveValues(const std::vector<GprsBaseInfo>& devices) override {
    std::lock_guard<std::mutex> hold(lock_);
    liveRefreshes_.push_back(devices.size());
  }
  void UpdateInfoValues(const uint8_t* records, int count) override {
    std::lock_guard<std::mutex> hold(lock_);
    for (int i = 0; i < count; ++i) infoRecords_.emplace_back(records + 472 * i, records + 472 * (i + 1));
  }
  std::vector<size_t> LiveRefreshes() const {
    std::lock_guard<std::mutex> hold(lock_);
    return liveRefreshes_;
  }
  size_t InfoRecords() const {
    std::lock_guard<std::mutex> hold(lock_);
    return infoRecords_.size();
  }

 private:
  mutable std::mutex lock_;
  std::vector<size_t> liveRefreshes_;
  std::vector<std::vector<uint8_t>> infoRecords_;
};

}  // namespace quarnel::testing
