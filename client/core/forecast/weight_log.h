#pragma once
// The weights the program itself saw, per instrument ID: one point per
// 10-minute slot (the first reading seen in it), kept for 30 days. The
// forecast learns the hours of use from them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/forecast/weight_series.h"

namespace quarnel::forecast {

class WeightLog {
 public:
  static constexpr int64_t kSlotSeconds = 600;
  static constexpr int64_t kKeptSeconds = 30 * 86400;

  // Takes a reading; true when it starts a new slot of its instrument (the
  // point to keep). Readings older than the last point are ignored.
  bool Note(const std::string& instrumentId, int64_t time, int32_t kg);
  // A point from the local database (loading at start).
  void Restore(const std::string& instrumentId, WeightPoint point);
  // Drops the points older than kKeptSeconds before `now`.
  void Prune(int64_t now);

  const std::vector<WeightPoint>& Points(const std::string& instrumentId) const;

 private:
  std::map<std::string, std::vector<WeightPoint>> points_;
};

}  // namespace quarnel::forecast
