// Answers as the mailbox hands them over, including announced lengths and
// counts that do not match what arrived.
#include <gtest/gtest.h>

#include <vector>

#include "core/datacenter/answer_view.h"
#include "core/datacenter/dispensing_summary.h"
#include "protocol/byte_order.h"
#include "core/datacenter/weight_history.h"

namespace quarnel {
namespace {

// A fetched answer holds the announced length in bytes 0–3 and the result in bytes 4–7. The rest
// of the 40-byte echo is zero, followed by dataBytes of zeros.
std::vector<uint8_t> Buffer(uint32_t announced, int32_t result, size_t dataBytes) {
  std::vector<uint8_t> b(40 + dataBytes, 0);
  pelmark::PutU32(b.data(), announced);
  pelmark::PutI32(b.data() + 4, result);
  return b;
}

// In every case the data size is the smallest of announced − 32, fetched − 40 and capacity − 40,
// never below 0. Announcing 5 gives 0, and a capacity of 1000 gives 960. Fewer than 40 fetched
// bytes is no answer.
TEST(AnswerView, NeverReachesPastWhatWasFetched) {
  struct Case {
    const char* what;
    uint32_t announced;
    int fetched;
    size_t capacity;
    bool answer;
    size_t dataSize;
  } cases[] = {
      {"below 40 is no answer", 32, 39, 4096, false, 0},
      {"echo only", 32, 40, 4096, true, 0},
      {"as announced", 32 + 943, 40 + 943, 4096, true, 943},
      {"announces more than fetched", 100000, 40 + 10, 4096, true, 10},
      {"announces less than the echo", 5, 40 + 10, 4096, true, 0},
      {"fetch larger than the buffer", 5000, 40 + 5000, 1000, true, 1000 - 40},
  };
  for (const auto& c : cases) {
    auto b = Buffer(c.announced, 3, 4096);
    AnswerView view;
    ASSERT_EQ(AnswerView::From(b.data(), c.fetched, c.capacity, view), c.answer) << c.what;
    if (!c.answer) continue;
    EXPECT_EQ(view.dataSize, c.dataSize) << c.what;
    EXPECT_EQ(view.result, 3) << c.what;
    EXPECT_EQ(view.data, b.data() + 40) << c.what;
  }
}

// Answer data of a dispensing summary with n labels "T<i>" and amount
// 1000 * day + tank, truncated to keepBytes when given.
std::vector<uint8_t> Dispensing(int32_t n, int32_t m, size_t keepBytes = SIZE_MAX) {
  // Negative counts are taken as zero for the sizes but written unchanged into the header, so
  // Decode sees them as they came.
  const size_t tanks = n > 0 ? n : 0, days = m > 0 ? m : 0;
  std::vector<uint8_t> d(8 + 8 * tanks + 4 * tanks * days, 0);
  pelmark::PutI32(d.data(), n);
  pelmark::PutI32(d.data() + 4, m);
  for (size_t i = 0; i < tanks; ++i) {
    const std::string label = "T" + std::to_string(i);
    std::copy(label.begin(), label.end(), d.begin() + 8 + 8 * i);
  }
  // Amounts are day-major: each day's amounts for all tanks sit together, tank i of day j at 4 ×
  // (j × tanks + i) past the labels; e.g. tank 2 of day 1 holds 1002.
  for (size_t j = 0; j < days; ++j)
    for (size_t i = 0; i < tanks; ++i)
      pelmark::PutI32(d.data() + 8 + 8 * tanks + 4 * (j * tanks + i), int32_t(1000 * j + i));
  if (keepBytes < d.size()) d.resize(keepBytes);
  return d;
}

// Decode keeps at most 800 tanks and 45 days but steps through amounts with the announced tank
// count, so 802 tanks still give 1799 for tank 799, day 1. It fills only whole cells. 8 + 24 + 16
// bytes hold four amounts. 8 + 12 bytes leave the second label half there, so it stays empty.
TEST(DispensingTable, KeepsWhatFitsAndReadsNothingPastTheAnswer) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    int32_t tanks, days;
    int tank, day;  // one cell to check
    int32_t amount;
    const char* label;
  } cases[] = {
      {"day-major order", Dispensing(3, 2), 3, 2, 2, 1, 1002, "T2"},
      {"more than 800 tanks", Dispensing(802, 2), 800, 2, 799, 1, 1799, "T799"},
      {"more than 45 days", Dispensing(2, 50), 2, 45, 1, 44, 44001, "T1"},
      {"negative tank count", Dispensing(-4, 3), 0, 3, 0, 0, 0, ""},
      {"negative day count", Dispensing(3, -1), 3, 0, 2, 0, 0, "T2"},
      {"amounts cut short", Dispensing(3, 2, 8 + 24 + 4 * 4), 3, 2, 0, 1, 1000, "T0"},
      {"amount missing stays 0", Dispensing(3, 2, 8 + 24 + 4 * 4), 3, 2, 1, 1, 0, "T1"},
      {"labels cut short", Dispensing(3, 2, 8 + 12), 3, 2, 1, 0, 0, ""},
      {"only the counts", Dispensing(900, 60, 8), 800, 45, 0, 0, 0, ""},
      {"nothing at all", {}, 0, 0, 0, 0, 0, ""},
  };
  for (const auto& c : cases) {
    auto table = std::make_unique<DispensingTable>();
    // Cases that leave cell [0][0] undecoded still expect 0 there, so Decode clears the 77.
    table->amounts[0][0] = 77;  // stale content of an earlier answer
    table->Decode(c.data.data(), c.data.size());
    EXPECT_EQ(table->tanks, c.tanks) << c.what;
    EXPECT_EQ(table->days, c.days) << c.what;
    EXPECT_EQ(table->amounts[c.tank][c.day], c.amount) << c.what;
    EXPECT_EQ(table->labels[c.tank], c.label) << c.what;
  }
}

// Records are 24 bytes, with the weight at 12 and the timestamp at 16. The 23 trailing bytes make
// no record, so 100 come back and the last one has minute 99 % 60 = 39.
TEST(WeightSamples, TakesWholeSamplesOnly) {
  std::vector<uint8_t> data(24 * 100 + 23, 0);
  for (int i = 0; i < 100; ++i) {
    pelmark::PutU32(data.data() + 24 * i + 12, 500 + i);
    pelmark::WireTimestamp{2026, 12, 15, 10, uint8_t(i % 60), 5}.Write(data.data() + 24 * i + 16);
  }
  const auto samples = DecodeWeightSamples(data.data(), data.size());
  ASSERT_EQ(samples.size(), 100u);
  EXPECT_EQ(samples[99].weightKg, 599u);
  EXPECT_EQ(samples[99].time, (pelmark::WireTimestamp{2026, 12, 15, 10, 39, 5}));
}

}  // namespace
}  // namespace quarnel
