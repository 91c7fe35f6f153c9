#include "base/dos_date.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

struct DateCase {
  CalendarDate date;
  std::optional<uint16_t> encoded;
};
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

class DosDateCodec : public ::testing::TestWithParam<DateCase> {};

TEST_P(DosDateCodec, EncodesAndDecodes) {
  const auto& c = GetParam();
  EXPECT_EQ(EncodeDosDate(c.date), c.encoded);
  if (c.encoded) {
    EXPECT_EQ(DecodeDosDate(*c.encoded), c.date);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DosDateCodec,
                         ::testing::Values(DateCase{{1980, 1, 1}, 0x0021},
                                           DateCase{{2026, 12, 15}, static_cast<uint16_t>((46 << 9) | (12 << 5) | 15)},
                                           DateCase{{2024, 2, 29}, static_cast<uint16_t>((44 << 9) | (2 << 5) | 29)},
                                           DateCase{{2107, 12, 31}, static_cast<uint16_t>((127 << 9) | (12 << 5) | 31)},
                                           DateCase{{2023, 2, 29}, std::nullopt},  // not a leap year
                                           DateCase{{1979, 12, 31}, std::nullopt},
                                           DateCase{{2108, 1, 1}, std::nullopt},
                                           DateCase{{2026, 13, 1}, std::nullopt},
                                           DateCase{{2026, 4, 31}, std::nullopt},
                                           DateCase{{2026, 1, 0}, std::nullopt}));

TEST(DosDate, ImpossibleWireValuesDecodeToNothing) {
  EXPECT_FALSE(DecodeDosDate(0));                                   // month 0, day 0
  EXPECT_FALSE(DecodeDosDate(static_cast<uint16_t>((46 << 9) | (13 << 5) | 1)));  // month 13
}

}  // namespace
}  // namespace sandrel
