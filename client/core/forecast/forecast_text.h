#pragma once
// The forecast as the operator reads it, in the computer's local time:
// cell texts of the refill plan and the device list, and the few lines a
// level tile's tooltip and a map marker's popup show.
#include <cstdint>
#include <string>

#include "core/datacenter/device_snapshot.h"
#include "core/forecast/tank_forecast.h"

namespace quarnel::forecast {

inline constexpr const char* kNoForecastText = "—";

// "12-17 14:30"; with the year when it is not the year of `now`.
std::string MomentText(int64_t time, int64_t now);
// The likely moment: "—" without a forecast, "已报警" for an alarm already
// reached, "60天以上" beyond the horizon.
std::string AlarmCellText(const TankForecast& f, int64_t now);
std::string EmptyCellText(const TankForecast& f, int64_t now);
// The range of a moment, "12-17 09:10 至 12-17 20:00" ("… 之后" when the
// latest is open), or why there is no forecast.
std::string RangeText(const TankForecast& f, const ForecastTime& t, int64_t now);
// "6.2 t" a day, or "—".
std::string DailyUseText(const TankForecast& f);
// The lines of a tooltip or popup:
//   日均用量：6.2 t
//   预计报警：12-17 14:30（12-17 09:10 至 12-17 20:00）
//   预计用完：12-18 10:00（…）
// or "预计用完：—（reason）".
std::string ForecastText(const DeviceRow& row, int64_t now);

}  // namespace quarnel::forecast
