#include "core/datacenter/weight_history.h"

#include "protocol/gbk_text.h"

namespace quarnel {

pelmark::WireTimestamp WireTimeOf(const CalendarTime& time) {
  pelmark::WireTimestamp wire;
  wire.year = static_cast<uint16_t>(time.year);
  wire.month = static_cast<uint8_t>(time.month);
  wire.day = static_cast<uint8_t>(time.day);
  wire.hour = static_cast<uint8_t>(time.hour);
  wire.minute = static_cast<uint8_t>(time.minute);
  wire.second = static_cast<uint8_t>(time.second);
  return wire;
}

CalendarTime CalendarTimeOf(const pelmark::WireTimestamp& time) {
  return CalendarTime{time.year, time.month, time.day, time.hour, time.minute, time.second};
}

std::array<uint8_t, 24> WeightHistoryRequest(const std::string& tankNo, const pelmark::WireTimestamp& from,
                                             const pelmark::WireTimestamp& to) {
  std::array<uint8_t, 24> data{};
  pelmark::WriteGbkFieldLossy(data.data(), 8, tankNo);
  from.Write(data.data() + 8);
  to.Write(data.data() + 16);
  return data;
}

std::array<uint8_t, 24> WeightHistoryRequest(const WeightHistoryQuery& query) {
  return WeightHistoryRequest(query.tankNo, WireTimeOf(query.from), WireTimeOf(query.to));
}

std::vector<WeightSample> DecodeWeightSamples(const uint8_t* data, size_t dataSize) {
  std::vector<WeightSample> samples;
  samples.reserve(dataSize / WeightSample::kSize);
  for (size_t at = 0; at + WeightSample::kSize <= dataSize; at += WeightSample::kSize)
    samples.push_back(WeightSample::Parse(data + at));
  return samples;
}

std::vector<WeightPoint> WeightPointsOf(const std::vector<WeightSample>& samples) {
  std::vector<WeightPoint> points;
  points.reserve(samples.size());
  for (const WeightSample& sample : samples) points.push_back(WeightPoint{sample.weightKg, CalendarTimeOf(sample.time)});
  return points;
}

}  // namespace quarnel
