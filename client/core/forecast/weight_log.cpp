#include "core/forecast/weight_log.h"

#include <algorithm>

namespace quarnel::forecast {
namespace {

int64_t SlotOf(int64_t time) { return time >= 0 ? time / WeightLog::kSlotSeconds : -1; }

}  // namespace

bool WeightLog::Note(const std::string& instrumentId, int64_t time, int32_t kg) {
  if (instrumentId.empty() || kg < 0) return false;
  auto& points = points_[instrumentId];
  if (!points.empty() && SlotOf(time) <= SlotOf(points.back().time)) return false;
  points.push_back({time, kg});
  return true;
}

void WeightLog::Restore(const std::string& instrumentId, WeightPoint point) {
  auto& points = points_[instrumentId];
  const auto at = std::lower_bound(points.begin(), points.end(), point.time,
                                   [](const WeightPoint& p, int64_t t) { return p.time < t; });
  if (at != points.end() && SlotOf(at->time) == SlotOf(point.time)) return;
  if (at != points.begin() && SlotOf(std::prev(at)->time) == SlotOf(point.time)) return;
  points.insert(at, point);
}

void WeightLog::Prune(int64_t now) {
  for (auto it = points_.begin(); it != points_.end();) {
    auto& points = it->second;
    std::erase_if(points, [&](const WeightPoint& p) { return p.time < now - kKeptSeconds; });
    it = points.empty() ? points_.erase(it) : std::next(it);
  }
}

const std::vector<WeightPoint>& WeightLog::Points(const std::string& instrumentId) const {
  static const std::vector<WeightPoint> kNone;
  const auto it = points_.find(instrumentId);
  return it == points_.end() ? kNone : it->second;
}

}  // namespace quarnel::forecast
