#include "core/store/device_time.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(DeviceTimeTest, NewTimeIsTheValidOrigin) {
  const DeviceTime time;
  EXPECT_TRUE(time.valid);
  EXPECT_EQ(FormatDeviceTime(time.value), "1899-12-30 00:00:00");
}

TEST(DeviceTimeTest, FormatAndParseRoundTrip) {
  for (const char* text : {"1899-12-30 00:00:00", "2000-01-01 01:01:01", "2024-02-29 23:59:59",
                           "2106-02-07 06:28:15"}) {
    const auto parsed = ParseDeviceTime(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(FormatDeviceTime(*parsed), text);
  }
}

TEST(DeviceTimeTest, ParseRefusesMalformedText) {
  for (const char* text : {"", "2000-01-01", "2000-01-01T01:01:01", "2023-02-29 00:00:00",
                           "2000-13-01 00:00:00", "2000-01-01 24:00:00", "2000-01-01 00:60:00",
                           "20x0-01-01 00:00:00", "2000-01-01 00:00:00 "}) {
    EXPECT_FALSE(ParseDeviceTime(text)) << text;
  }
}

}  // namespace
}  // namespace quarnel
