#pragma once
// The two report queries (dispensing totals, weight history) as the fake
// link sees them, for tests above the core: answers built from typed values
// and queued for the worker, and the placed requests read back as typed
// values. Also the empty answer that ends the first batch of a device
// information query, so that the commands queued behind it go out at once.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "core/datacenter/calendar_time.h"
#include "core/datacenter/dispensing_summary.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/weight_history_query.h"
#include "protocol/app_command_codes.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "protocol/wire_timestamp.h"

namespace quarnel::testing {

namespace report_answers_detail {

inline std::vector<PlacedCommand> PlacedWith(int code) {
  std::vector<PlacedCommand> found;
  for (PlacedCommand& command : Placed())
    if (command.code == code) found.push_back(std::move(command));
  return found;
}

inline CalendarTime CalendarTimeAt(const uint8_t* p) {
  const pelmark::WireTimestamp t = pelmark::WireTimestamp::Parse(p);
  return CalendarTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

}  // namespace report_answers_detail

// --- device information ---------------------------------------------------------

inline size_t PlacedDeviceInfoQueries() { return report_answers_detail::PlacedWith(pelmark::CMD_DEVICE_INFO).size(); }

// A device refresh places the first batch of a device information query,
// and the commands behind it wait until it is answered or lost (3 s): this
// waits until a batch is placed and queues an answer without records for
// it. False when none is placed within the limit.
inline bool AnswerDeviceInfoBatch(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (PlacedDeviceInfoQueries() == 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  QueueAnswer(pelmark::CMD_DEVICE_INFO, 0);
  return true;
}

// --- dispensing totals ------------------------------------------------------------

// Answer data: the tank count n and day count m, n labels of 8 bytes, then
// the amounts day by day (amountsByTank[tank][day]).
inline std::vector<uint8_t> DispensingAnswerData(const std::vector<std::string>& labels, int days,
                                                 const std::vector<std::vector<int32_t>>& amountsByTank) {
  const size_t n = labels.size();
  const size_t m = static_cast<size_t>(days > 0 ? days : 0);
  std::vector<uint8_t> data(8 + 8 * n + 4 * n * m, 0);
  pelmark::PutI32(data.data(), static_cast<int32_t>(n));
  pelmark::PutI32(data.data() + 4, days);
  for (size_t i = 0; i < n; ++i) pelmark::WriteGbkFieldLossy(data.data() + 8 + 8 * i, 8, labels[i]);
  for (size_t j = 0; j < m; ++j)
    for (size_t i = 0; i < n; ++i) pelmark::PutI32(data.data() + 8 + 8 * n + 4 * (j * n + i), amountsByTank[i][j]);
  return data;
}

// Queues the answer (result 0) or a refusal (any other result) of the
// dispensing query in flight.
inline void QueueDispensingAnswer(const std::vector<uint8_t>& data, int32_t result = 0) {
  QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, result, data);
}

struct PlacedDispensingQuery {
  size_t size = 0;  // bytes of the request
  DispensingRequestRange range;
  int32_t reserved = 0;                   // bytes 4 to 7
  std::vector<std::string> tankFields;    // the 8 bytes of each tank number as sent
  std::vector<std::string> tankNumbers;   // the same, read as text
};

inline std::vector<PlacedDispensingQuery> PlacedDispensingQueries() {
  std::vector<PlacedDispensingQuery> queries;
  for (const PlacedCommand& command : report_answers_detail::PlacedWith(pelmark::CMD_DISPENSING_SUMMARY)) {
    const std::vector<uint8_t>& d = command.data;
    PlacedDispensingQuery query;
    query.size = d.size();
    if (d.size() >= 12) {
      query.range.firstYear = pelmark::GetU16(d.data());
      query.range.firstMonth = d[2];
      query.range.firstDay = d[3];
      query.reserved = pelmark::GetI32(d.data() + 4);
      query.range.dayCount = pelmark::GetI32(d.data() + 8);
    }
    for (size_t at = 12; at + 8 <= d.size(); at += 8) {
      query.tankFields.emplace_back(reinterpret_cast<const char*>(d.data() + at), 8);
      query.tankNumbers.push_back(pelmark::ReadGbkFieldLossy(d.data() + at, 8));
    }
    queries.push_back(std::move(query));
  }
  return queries;
}

// --- weight history ----------------------------------------------------------------

// Answer data: 24 bytes per point (the key and first value left 0).
inline std::vector<uint8_t> WeightHistoryAnswerData(const std::vector<WeightPoint>& points) {
  std::vector<uint8_t> data(24 * points.size(), 0);
  for (size_t i = 0; i < points.size(); ++i) {
    uint8_t* at = data.data() + 24 * i;
    pelmark::PutU32(at + 12, points[i].weightKg);
    const CalendarTime& t = points[i].time;
    pelmark::WireTimestamp wire;
    wire.year = static_cast<uint16_t>(t.year);
    wire.month = static_cast<uint8_t>(t.month);
    wire.day = static_cast<uint8_t>(t.day);
    wire.hour = static_cast<uint8_t>(t.hour);
    wire.minute = static_cast<uint8_t>(t.minute);
    wire.second = static_cast<uint8_t>(t.second);
    wire.Write(at + 16);
  }
  return data;
}

inline void QueueWeightHistoryAnswer(const std::vector<WeightPoint>& points, int32_t result = 0) {
  QueueAnswer(pelmark::CMD_WEIGHT_HISTORY, result, WeightHistoryAnswerData(points));
}

struct PlacedWeightHistoryQuery {
  size_t size = 0;
  WeightHistoryQuery query;
  // The zero byte that ends each timestamp.
  uint8_t fromEnd = 0;
  uint8_t toEnd = 0;
};

inline std::vector<PlacedWeightHistoryQuery> PlacedWeightHistoryQueries() {
  std::vector<PlacedWeightHistoryQuery> queries;
  for (const PlacedCommand& command : report_answers_detail::PlacedWith(pelmark::CMD_WEIGHT_HISTORY)) {
    const std::vector<uint8_t>& d = command.data;
    PlacedWeightHistoryQuery placed;
    placed.size = d.size();
    if (d.size() >= 24) {
      placed.query.tankNo = pelmark::ReadGbkFieldLossy(d.data(), 8);
      placed.query.from = report_answers_detail::CalendarTimeAt(d.data() + 8);
      placed.query.to = report_answers_detail::CalendarTimeAt(d.data() + 16);
      placed.fromEnd = d[15];
      placed.toEnd = d[23];
    }
    queries.push_back(std::move(placed));
  }
  return queries;
}

}  // namespace quarnel::testing
