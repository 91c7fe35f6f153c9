#pragma once
// The weights the program saw, kept across runs: the table "重量采样" in the
// database file of the device table (instrument ID, time, weight), one row
// per instrument and 10-minute point. The forecast reads it back at start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarnel {

class DeviceStore;
class PreparedStatement;

struct StoredWeight {
  std::string instrumentId;
  int64_t time = 0;
  int32_t kg = 0;
  bool operator==(const StoredWeight&) const = default;
};

class WeightSampleStore {
 public:
  // Creates the table when missing; nullptr when the store is not open or a
  // table of that name has another layout.
  static std::unique_ptr<WeightSampleStore> Open(std::shared_ptr<DeviceStore> database);
  ~WeightSampleStore();
  WeightSampleStore(const WeightSampleStore&) = delete;
  WeightSampleStore& operator=(const WeightSampleStore&) = delete;

  // Adds the points in one transaction (a point already there is replaced).
  bool Add(const std::vector<StoredWeight>& points);
  // The points at or after `since`, by instrument and time.
  bool LoadSince(int64_t since, std::vector<StoredWeight>& out);
  // Deletes the points before `before`; how many, or none on an error.
  std::optional<int> PruneBefore(int64_t before);

 private:
  WeightSampleStore() = default;
  std::shared_ptr<DeviceStore> database_;  // declared first: outlives the statements
  std::unique_ptr<PreparedStatement> insert_, load_, prune_;
};

}  // namespace quarnel
