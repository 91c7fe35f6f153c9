#pragma once
// Daily dispensing totals and weight samples of the tanks.
#include <cstdint>
#include <vector>

#include "store/database.h"

namespace sandrel {

struct WeightSample {
  int64_t time = 0;  // Unix seconds
  int32_t weight = 0;
  int32_t value = 0;  // the instrument's raw reading, kept with the sample
};

class HistoryStore {
 public:
  explicit HistoryStore(Database& db) : db_(db) {}

  // Adds to the total of a day (days since 1970-01-01, local calendar).
  void AddDispensed(int64_t deviceId, int64_t day, int32_t amount);
  // Totals of `days` consecutive days from `firstDay`; days without data are 0.
  std::vector<int32_t> Dispensed(int64_t deviceId, int64_t firstDay, int days);

  void AddSample(int64_t deviceId, const WeightSample& sample);
  void AddSamples(int64_t deviceId, const std::vector<WeightSample>& samples);
  // Samples with from <= time <= to, oldest first, at most `limit`.
  std::vector<WeightSample> Samples(int64_t deviceId, int64_t from, int64_t to, int limit);
  void DropSamplesBefore(int64_t time);

 private:
  Database& db_;
};

}  // namespace sandrel
