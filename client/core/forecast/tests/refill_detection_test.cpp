#include "core/forecast/refill_detection.h"

#include <gtest/gtest.h>

namespace quarnel::forecast {
namespace {

struct RefillCase {
  const char* name;
  std::vector<int32_t> weights;  // one every 10 minutes
  uint32_t capacity;
  std::vector<size_t> ends;
};

class RefillDetection : public ::testing::TestWithParam<RefillCase> {};

TEST_P(RefillDetection, FindsTheRisesOfTrucks) {
  const RefillCase& c = GetParam();
  std::vector<WeightPoint> points;
  for (size_t i = 0; i < c.weights.size(); ++i) points.push_back({static_cast<int64_t>(i) * 600, c.weights[i]});
  EXPECT_EQ(RefillEnds(points, RefillThresholdKg(c.capacity)), c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefillDetection,
    ::testing::Values(RefillCase{"falling_only", {9000, 8800, 8500, 8500, 8100}, 30000, {}},
                      RefillCase{"one_truck", {9000, 8800, 27000, 26800}, 30000, {2}},
                      // Jitter of a few kg up is the instrument, not a truck.
                      RefillCase{"jitter", {9000, 9040, 8990, 9030, 8900}, 30000, {}},
                      // 2 % of 30 t is 600 kg: a rise of 600 is not above it.
                      RefillCase{"at_threshold", {9000, 9600, 10201}, 30000, {2}},
                      // Small tanks: at least 100 kg.
                      RefillCase{"small_tank", {1000, 1090, 1300}, 2000, {2}},
                      RefillCase{"two_trucks", {3000, 20000, 15000, 4000, 25000}, 30000, {1, 4}},
                      RefillCase{"empty", {}, 30000, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quarnel::forecast
