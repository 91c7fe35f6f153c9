/*
 * Checks the display strings with TZ forced to Asia/Shanghai, so local time matches site time and
 * kMonday prints as 03-02 00:00. Made builds an available forecast with a fixed 6240 kg daily use
 * and the given alarm and empty times.
 */
#include "core/forecast/forecast_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "made_series.h"

namespace quarnel::forecast {
namespace {

using testing::kMonday;  // 2026-03-02 00:00 in Beijing

class ForecastTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Overwrites any TZ, and tzset makes localtime_r pick it up. Without this the expected strings
    // would depend on the machine's zone.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
  }
};

TankForecast Made(ForecastTime alarm, ForecastTime empty, bool atAlarm = false) {
  TankForecast f;
  f.available = true;
  f.dailyUseKg = 6240;
  f.atAlarm = atAlarm;
  f.alarm = alarm;
  f.empty = empty;
  return f;
}

TEST_F(ForecastTextTest, CellsAndRanges) {
  const int64_t h = 3600;
  // The alarm has no latest time, so its range takes the open form. Empty at +30 h, +34 h and +40
  // h prints 03-03 06:00, 10:00 and 16:00.
  const TankForecast f = Made({kMonday + 14 * h + 1800, kMonday + 9 * h, std::nullopt},
                              {kMonday + 34 * h, kMonday + 30 * h, kMonday + 40 * h});
  EXPECT_EQ(AlarmCellText(f, kMonday), "03-02 14:30");
  EXPECT_EQ(RangeText(f, f.alarm, kMonday), "03-02 09:00 之后");
  EXPECT_EQ(RangeText(f, f.empty, kMonday), "03-03 06:00 至 03-03 16:00");
  EXPECT_EQ(DailyUseText(f), "6.2 t");
  // Only the year relative to `now` matters: +300 days is still 2026, while +320 days and −70 days
  // cross into other years.
  EXPECT_EQ(MomentText(kMonday + 300 * 86400, kMonday), "12-27 00:00");
  EXPECT_EQ(MomentText(kMonday + 320 * 86400, kMonday), "2027-01-16 00:00");
  EXPECT_EQ(MomentText(kMonday - 70 * 86400, kMonday), "2025-12-22 00:00");

  // All times unset: the cell and range fall to their beyond-horizon texts.
  const TankForecast beyond = Made({}, {});
  EXPECT_EQ(AlarmCellText(beyond, kMonday), "60天以上");
  EXPECT_EQ(RangeText(beyond, beyond.alarm, kMonday), "60天以后");
  EXPECT_EQ(AlarmCellText(Made({kMonday, kMonday, kMonday}, {}, true), kMonday), "已报警");
}

TEST_F(ForecastTextTest, TooltipSaysWhyThereIsNone) {
  DeviceRow row;
  // A default forecast is unavailable, so only the reason is set, and it is nested in the
  // parentheses of the single line.
  row.forecast.missingReason = "用量记录不足3天（已有1天）";
  EXPECT_EQ(AlarmCellText(row.forecast, kMonday), "—");
  EXPECT_EQ(DailyUseText(row.forecast), "—");
  EXPECT_EQ(ForecastText(row, kMonday), "预计用完：—（用量记录不足3天（已有1天））");
  row.forecast = Made({kMonday + 3600, kMonday + 3600, kMonday + 7200}, {kMonday + 7200, kMonday + 7200, std::nullopt});
  EXPECT_EQ(ForecastText(row, kMonday),
            "日均用量：6.2 t\n预计报警：03-02 01:00（03-02 01:00 至 03-02 02:00）\n"
            "预计用完：03-02 02:00（03-02 02:00 之后）");
}

}  // namespace
}  // namespace quarnel::forecast
