#include "core/datacenter/weight_history.h"

#include "protocol/gbk_text.h"

namespace quarnel {

std::array<uint8_t, 24> WeightHistoryRequest(const std::string& tankNo, const pelmark::WireTimestamp& from,
                                             const pelmark::WireTimestamp& to) {
  std::array<uint8_t, 24> data{};
  pelmark::WriteGbkFieldLossy(data.data(), 8, tankNo);
  from.Write(data.data() + 8);
  to.Write(data.data() + 16);
  return data;
}

std::vector<WeightSample> DecodeWeightSamples(const uint8_t* data, size_t dataSize) {
  std::vector<WeightSample> samples;
  samples.reserve(dataSize / WeightSample::kSize);
  for (size_t at = 0; at + WeightSample::kSize <= dataSize; at += WeightSample::kSize)
    samples.push_back(WeightSample::Parse(data + at));
  return samples;
}

}  // namespace quarnel
