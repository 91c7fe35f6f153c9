/*
 * Copies one model tank's recorded results into the history store under a device id: dispensed
 * totals day by day, and samples in one batch.
 */
#include "demo/world_history.h"

#include <vector>

namespace sandrel {

void StoreDispensed(Fleet& fleet, const world::HistoryRecorder& recorder, size_t tank, int64_t deviceId) {
  for (const auto& [day, kg] : recorder.DispensedByDay(tank))
    fleet.history.AddDispensed(deviceId, day, static_cast<int32_t>(kg));
}

void StoreSamples(Fleet& fleet, const world::HistoryRecorder& recorder, size_t tank, int64_t deviceId) {
  std::vector<WeightSample> samples;
  // The raw reading is ten times the weight: 3,200 kg is stored with 32,000.
  for (const auto& point : recorder.Samples(tank)) samples.push_back({point.time, point.weightKg, point.weightKg * 10});
  fleet.history.AddSamples(deviceId, samples);
}

}  // namespace sandrel
