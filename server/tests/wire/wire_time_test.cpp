/*
 * Checks the 8-byte wire time: a little-endian 16-bit year, then month, day, hour, minute, second
 * and a zero byte. The expected values are built as local time with mktime. 0xFF in the hour,
 * minute and second bytes reads as the start or the end of that day, depending on RangeEnd. Zero
 * or impossible dates, and hour 24, are refused.
 */
#include "wire/wire_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace sandrel {
namespace {

// tm_isdst of -1 lets mktime decide whether daylight saving applies.
int64_t Local(int y, int mo, int d, int h, int mi, int s) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return mktime(&t);
}

TEST(WireTime, WrittenTimeReadsBack) {
  uint8_t bytes[8];
  const int64_t t = Local(2026, 3, 7, 9, 5, 3);
  WriteWireTime(bytes, t);
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 2026);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_EQ(bytes[3], 7);
  EXPECT_EQ(bytes[4], 9);
  EXPECT_EQ(bytes[5], 5);
  EXPECT_EQ(bytes[6], 3);
  EXPECT_EQ(bytes[7], 0);
  EXPECT_EQ(ReadWireTime(bytes, RangeEnd::kStart), t);
}

TEST(WireTime, UndeterminedTimeOfDayCoversTheWholeDay) {
  // 0xEA | 0x07 << 8 = 2026.
  const uint8_t bytes[8] = {0xEA, 0x07, 3, 7, 0xFF, 0xFF, 0xFF, 0};
  EXPECT_EQ(ReadWireTime(bytes, RangeEnd::kStart), Local(2026, 3, 7, 0, 0, 0));
  EXPECT_EQ(ReadWireTime(bytes, RangeEnd::kEnd), Local(2026, 3, 7, 23, 59, 59));
}

TEST(WireTime, UndeterminedOrImpossibleDatesAreRefused) {
  const uint8_t zeroDate[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
  EXPECT_FALSE(ReadWireTime(zeroDate, RangeEnd::kStart));
  const uint8_t february30[8] = {0xEA, 0x07, 2, 30, 0, 0, 0, 0};
  EXPECT_FALSE(ReadWireTime(february30, RangeEnd::kStart));
  const uint8_t hour24[8] = {0xEA, 0x07, 2, 3, 24, 0, 0, 0};
  EXPECT_FALSE(ReadWireTime(hour24, RangeEnd::kStart));
}

}  // namespace
}  // namespace sandrel
