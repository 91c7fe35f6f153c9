// A dispensing query over more tanks than one request may name: the parts
// it asks for and the one table their answers make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datacenter/dispensing_gather.h"
#include "protocol/byte_order.h"

namespace quarnel {
namespace {

std::vector<std::string> Tanks(int count) {
  std::vector<std::string> tanks;
  for (int i = 0; i < count; ++i) tanks.push_back("T" + std::to_string(i));
  return tanks;
}

// The tank numbers a request names.
std::vector<std::string> Named(const std::vector<uint8_t>& request) {
  std::vector<std::string> names;
  for (size_t at = 12; at + 8 <= request.size(); at += 8)
    names.emplace_back(reinterpret_cast<const char*>(request.data() + at),
                       strnlen(reinterpret_cast<const char*>(request.data() + at), 8));
  return names;
}

// The server's answer to a request over days: tank number i of the whole
// fleet ("T<i>") dispensed 1000 * day + i.
std::vector<uint8_t> AnswerTo(const std::vector<uint8_t>& request, int days) {
  const std::vector<std::string> names = Named(request);
  const size_t n = names.size();
  std::vector<uint8_t> d(8 + 8 * n + 4 * n * static_cast<size_t>(days), 0);
  pelmark::PutI32(d.data(), static_cast<int32_t>(n));
  pelmark::PutI32(d.data() + 4, days);
  for (size_t i = 0; i < n; ++i) {
    std::copy(names[i].begin(), names[i].end(), d.begin() + 8 + 8 * static_cast<std::ptrdiff_t>(i));
    const int tank = std::stoi(names[i].substr(1));
    for (int j = 0; j < days; ++j)
      pelmark::PutI32(d.data() + 8 + 8 * n + 4 * (static_cast<size_t>(j) * n + i), 1000 * j + tank);
  }
  return d;
}

TEST(DispensingGather, AsksPartByPartAndJoinsTheAnswersInListOrder) {
  struct Case {
    int tanks;
    std::vector<size_t> perRequest;
    int rows;  // rows of the joined table
  } cases[] = {
      {0, {0}, 0},
      {1, {1}, 1},
      {500, {500}, 500},
      {501, {500, 1}, 501},
      {629, {500, 129}, 629},
      {800, {500, 300}, 800},
      {900, {500, 300}, 800},  // more than the table holds: the first 800
  };
  for (const auto& c : cases) {
    DispensingGather gather({2026, 12, 1, 3}, Tanks(c.tanks));
    std::vector<size_t> perRequest;
    std::vector<std::string> asked;
    bool complete = false;
    while (!complete && perRequest.size() < 5) {
      const std::vector<uint8_t> request = gather.NextRequest();
      EXPECT_EQ(pelmark::GetI32(request.data() + 8), 3) << c.tanks << ": the range rides on every part";
      const auto names = Named(request);
      perRequest.push_back(names.size());
      asked.insert(asked.end(), names.begin(), names.end());
      const std::vector<uint8_t> answer = AnswerTo(request, 3);
      complete = gather.TakeAnswer(answer.data(), answer.size());
    }
    EXPECT_TRUE(complete) << c.tanks;
    EXPECT_EQ(perRequest, c.perRequest) << c.tanks << " tanks";
    const auto table = gather.Table();
    ASSERT_EQ(table->tanks, c.rows) << c.tanks;
    EXPECT_EQ(table->days, 3) << c.tanks;
    for (int i = 0; i < table->tanks; ++i) {
      ASSERT_EQ(table->labels[i], "T" + std::to_string(i)) << c.tanks << " tanks, row " << i;
      ASSERT_EQ(table->amounts[i][2], 2000 + i) << c.tanks << " tanks, row " << i;
    }
  }
}

TEST(DispensingGather, APartAnsweredShortLeavesTheRowsOfTheNextInPlace) {
  DispensingGather gather({2026, 12, 1, 1}, Tanks(502));
  std::vector<uint8_t> first = gather.NextRequest();
  first.resize(12 + 8 * 499);  // the server answers for one tank less
  const std::vector<uint8_t> shortAnswer = AnswerTo(first, 1);
  ASSERT_FALSE(gather.TakeAnswer(shortAnswer.data(), shortAnswer.size()));
  const std::vector<uint8_t> second = gather.NextRequest();
  EXPECT_EQ(Named(second), (std::vector<std::string>{"T500", "T501"}));
  const std::vector<uint8_t> rest = AnswerTo(second, 1);
  ASSERT_TRUE(gather.TakeAnswer(rest.data(), rest.size()));
  const auto table = gather.Table();
  EXPECT_EQ(table->tanks, 502);
  EXPECT_EQ(table->labels[499], "");
  EXPECT_EQ(table->labels[500], "T500");
  EXPECT_EQ(table->amounts[501][0], 501);
}

}  // namespace
}  // namespace quarnel
