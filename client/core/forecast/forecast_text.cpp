/*
 * Turns a TankForecast into the strings the operator sees, with times in the computer's local time
 * zone. CellText picks the dash, the beyond-horizon text or the likely moment. AlarmCellText puts
 * the already-alarmed text ahead of that choice. RangeText formats earliest to latest.
 * ForecastText joins these into the tooltip lines. `now` only decides whether MomentText prints
 * the year.
 */
#include "core/forecast/forecast_text.h"

#include <cstdio>
#include <ctime>

namespace quarnel::forecast {
namespace {

// localtime_r reads the process time zone (TZ), so tests set it before calling. The zeroed tm is
// what is returned if the conversion fails.
std::tm LocalTm(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// A missing forecast wins over any time. An unset likely moment means it lies beyond the horizon.
std::string CellText(const TankForecast& f, const ForecastTime& t, int64_t now) {
  if (!f.available) return kNoForecastText;
  if (!t.likely) return "60天以上";
  return MomentText(*t.likely, now);
}

}  // namespace

std::string MomentText(int64_t time, int64_t now) {
  const std::tm at = LocalTm(time);
  const std::tm today = LocalTm(now);
  char text[64];
  // Years are compared in local time. From 2026-03-02, +300 days stays in 2026 and prints "12-27
  // 00:00", while +320 days and −70 days print the full year form.
  if (at.tm_year == today.tm_year)
    std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday,
                  at.tm_hour, at.tm_min);
  return text;
}

std::string AlarmCellText(const TankForecast& f, int64_t now) {
  // atAlarm only counts when a forecast exists; otherwise CellText returns the dash.
  if (f.available && f.atAlarm) return "已报警";
  return CellText(f, f.alarm, now);
}

std::string EmptyCellText(const TankForecast& f, int64_t now) { return CellText(f, f.empty, now); }

std::string RangeText(const TankForecast& f, const ForecastTime& t, int64_t now) {
  // Unlike the cell texts, an unavailable range shows the reason, so the tooltip says why there is
  // none.
  if (!f.available) return f.missingReason;
  // Unset earliest means even the fast rate does not reach the amount within the horizon.
  if (!t.earliest) return "60天以后";
  if (!t.latest) return MomentText(*t.earliest, now) + " 之后";
  return MomentText(*t.earliest, now) + " 至 " + MomentText(*t.latest, now);
}

std::string DailyUseText(const TankForecast& f) {
  if (!f.available) return kNoForecastText;
  char text[32];
  // Kilograms to tonnes with one decimal: 6240 gives "6.2 t".
  std::snprintf(text, sizeof text, "%.1f t", f.dailyUseKg / 1000);
  return text;
}

std::string ForecastText(const DeviceRow& row, int64_t now) {
  const TankForecast& f = row.forecast;
  // Without a forecast the text is this single line.
  if (!f.available) return std::string("预计用完：") + kNoForecastText + "（" + f.missingReason + "）";
  std::string text = "日均用量：" + DailyUseText(f) + "\n";
  // An alarm already reached gets no range, since every time in it would be now.
  if (f.atAlarm)
    text += "预计报警：已报警\n";
  else
    text += "预计报警：" + AlarmCellText(f, now) + "（" + RangeText(f, f.alarm, now) + "）\n";
  text += "预计用完：" + EmptyCellText(f, now) + "（" + RangeText(f, f.empty, now) + "）";
  return text;
}

}  // namespace quarnel::forecast
