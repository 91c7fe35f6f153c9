#include "base/calendar.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

TEST(DayNumber, RoundTripsAcrossMonthAndYearEnds) {
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(DayNumber({2026, 4, 1}) - DayNumber({2026, 3, 31}), 1);
  EXPECT_EQ(DayNumber({2025, 1, 1}) - DayNumber({2024, 12, 31}), 1);
  for (int64_t d : {-1L, 0L, 20000L, 20514L, 50000L}) EXPECT_EQ(DayNumber(DateOfDayNumber(d)), d);
}

}  // namespace
}  // namespace sandrel
