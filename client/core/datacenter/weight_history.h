#pragma once
// 0x215D: the weight samples of one tank over a time range.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "core/datacenter/weight_sample.h"
#include "protocol/wire_timestamp.h"

namespace quarnel {

pelmark::WireTimestamp WireTimeOf(const CalendarTime& time);
CalendarTime CalendarTimeOf(const pelmark::WireTimestamp& time);

// 24 bytes: the tank number (8), the start and the end of the range.
std::array<uint8_t, 24> WeightHistoryRequest(const std::string& tankNo, const pelmark::WireTimestamp& from,
                                             const pelmark::WireTimestamp& to);
std::array<uint8_t, 24> WeightHistoryRequest(const WeightHistoryQuery& query);

// The whole 24-byte samples of the answer data, in answer order; an
// incomplete tail is ignored.
std::vector<WeightSample> DecodeWeightSamples(const uint8_t* data, size_t dataSize);
std::vector<WeightPoint> WeightPointsOf(const std::vector<WeightSample>& samples);

}  // namespace quarnel
