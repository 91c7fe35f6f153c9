#include "world/history_recorder.h"

#include <algorithm>
#include <utility>

namespace sandrel::world {
namespace {

int64_t FirstMultipleAtOrAfter(int64_t time, int64_t step) {
  const int64_t floor = time >= 0 ? time / step : -((-time + step - 1) / step);
  return floor * step == time ? time : (floor + 1) * step;
}

}  // namespace

HistoryRecorder::HistoryRecorder(const TankWorld& world, RecorderOptions options) : options_(std::move(options)) {
  options_.sampleEvery = std::max<int64_t>(1, options_.sampleEvery);
  nextSample_ = FirstMultipleAtOrAfter(std::max(options_.samplesFrom, world.Now()), options_.sampleEvery);
  for (size_t i = 0; i < world.TankCount(); ++i) {
    Grow(i);
    weights_[i] = world.Tank(i).reportedKg;
  }
}

void HistoryRecorder::Grow(size_t tank) {
  if (tank < weights_.size()) return;
  weights_.resize(tank + 1, 0);
  dispensed_.resize(tank + 1);
  samples_.resize(tank + 1);
}

void HistoryRecorder::SampleBefore(int64_t time) {
  for (; nextSample_ < time; nextSample_ += options_.sampleEvery)
    for (size_t i = 0; i < weights_.size(); ++i) samples_[i].push_back({nextSample_, weights_[i]});
}

void HistoryRecorder::SampleUpTo(int64_t until) { SampleBefore(until + 1); }

void HistoryRecorder::OnDispensed(size_t tank, int64_t time, int32_t kg, int32_t weightKg) {
  SampleBefore(time);
  Grow(tank);
  dispensed_[tank][options_.dayOf(time)] += kg;
  weights_[tank] = weightKg;
}

void HistoryRecorder::OnRefilled(size_t tank, int64_t time, int32_t kg, int32_t weightKg) {
  SampleBefore(time);
  Grow(tank);
  weights_[tank] = weightKg;
  events_.push_back({tank, time, TankEventKind::kRefilled, weightKg, kg});
}

void HistoryRecorder::OnFellToAlarm(size_t tank, int64_t time, int32_t weightKg) {
  events_.push_back({tank, time, TankEventKind::kFellToAlarm, weightKg});
}

void HistoryRecorder::OnOnlineChanged(size_t tank, int64_t time, bool online) {
  SampleBefore(time);
  Grow(tank);
  events_.push_back({tank, time, online ? TankEventKind::kWentOnline : TankEventKind::kWentOffline, weights_[tank]});
}

}  // namespace sandrel::world
