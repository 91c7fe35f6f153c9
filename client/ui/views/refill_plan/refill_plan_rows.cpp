/*
 * Builds the refill plan without a widget. MakePlan keeps the tanks passing the company and site
 * filters, gives each its urgency, refill amount and fill percent, and orders them with OrderKey.
 * CellTexts formats one row as shown, and ExportRows puts ColumnTitles before those cells for the
 * CSV file. Companies and Sites feed the filter lists. Every PlanRow points into the snapshot's
 * rows, so that snapshot must outlive the plan.
 */
#include "ui/views/refill_plan/refill_plan_rows.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/forecast/forecast_text.h"

namespace quarnel::ui::refill_plan {
namespace {

constexpr int64_t kDay = 86400;

// "%.*f" takes the precision as an argument, e.g. Number(15.0, 1) gives "15.0"; 32 bytes is ample
// for the fill percentages it formats.
std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Where a row stands in the plan: at the alarm weight, by its time, beyond
// the horizon, without a forecast.
std::pair<int, int64_t> OrderKey(const PlanRow& row) {
  const auto& f = row.device->forecast;
  if (!f.available) return {3, 0};
  if (f.atAlarm) return {0, 0};
  if (row.alarmAt) return {1, *row.alarmAt};
  return {2, 0};
}

}  // namespace

Urgency UrgencyOf(const forecast::TankForecast& f, int64_t now) {
  if (!f.available) return Urgency::kNone;
  // Both bounds are inclusive: a likely alarm exactly 86400 s away is still red, while one second
  // past 48 h gets no colour.
  if (f.atAlarm || (f.alarm.likely && *f.alarm.likely <= now + kDay)) return Urgency::kWithin24Hours;
  if (f.alarm.likely && *f.alarm.likely <= now + 2 * kDay) return Urgency::kWithin48Hours;
  return Urgency::kNone;
}

std::vector<PlanRow> MakePlan(const DeviceSnapshot& snapshot, const PlanFilter& filter, int64_t now) {
  std::vector<PlanRow> plan;
  for (const DeviceRow& device : snapshot.rows) {
    if (!filter.company.empty() && device.companyName != filter.company) continue;
    if (!filter.site.empty() && device.siteName != filter.site) continue;
    PlanRow row;
    row.device = &device;
    // alarmAt stays empty without a forecast or without a likely alarm time, which puts the row in
    // OrderKey's group 3 or 2.
    if (device.forecast.available) row.alarmAt = device.forecast.alarm.likely;
    row.urgency = UrgencyOf(device.forecast, now);
    // known also keeps the division away from a zero capacity. Refill is clamped at 0 for an
    // overfull tank: 15000 of 10000 kg gives 0. For 4500 of 30000 kg, fill is 15.0 and refill is
    // 25500.
    const bool known = device.remaining >= 0 && device.capacity > 0;
    row.refillKg = known ? std::max<int32_t>(0, static_cast<int32_t>(device.capacity) - device.remaining) : 0;
    row.fillPercent = known ? 100.0 * device.remaining / device.capacity : -1;
    plan.push_back(row);
  }
  // stable_sort keeps the snapshot's order among rows with equal keys, e.g. all rows without a
  // forecast.
  std::stable_sort(plan.begin(), plan.end(), [](const PlanRow& a, const PlanRow& b) { return OrderKey(a) < OrderKey(b); });
  return plan;
}

int DueWithin24Hours(const std::vector<PlanRow>& plan) {
  return static_cast<int>(std::count_if(plan.begin(), plan.end(),
                                        [](const PlanRow& r) { return r.urgency == Urgency::kWithin24Hours; }));
}

// The set drops duplicates and sorts by bytes; tanks without a company name add no entry.
std::vector<std::string> Companies(const DeviceSnapshot& snapshot) {
  std::set<std::string> names;
  for (const DeviceRow& d : snapshot.rows)
    if (!d.companyName.empty()) names.insert(d.companyName);
  return {names.begin(), names.end()};
}

// An empty company yields the sites of every company; empty site names are skipped.
std::vector<std::string> Sites(const DeviceSnapshot& snapshot, const std::string& company) {
  std::set<std::string> names;
  for (const DeviceRow& d : snapshot.rows)
    if (!d.siteName.empty() && (company.empty() || d.companyName == company)) names.insert(d.siteName);
  return {names.begin(), names.end()};
}

const std::vector<std::string>& ColumnTitles() {
  static const std::vector<std::string> titles{"罐号",     "公司",     "工地",         "剩余重量(kg)", "容量(kg)",
                                               "料位(%)",  "日均用量", "预计报警时间", "预计用完时间", "补料量(kg)"};
  return titles;
}

std::vector<std::string> CellTexts(const PlanRow& row, int64_t now) {
  const DeviceRow& d = *row.device;
  const bool known = row.fillPercent >= 0;
  // The cell order must match ColumnTitles. An implausible negative reading shows "读数异常", and
  // unknown fill or refill shows the no-forecast text.
  return {d.tankNo,
          d.companyName,
          d.siteName,
          d.remaining >= 0 ? std::to_string(d.remaining) : "读数异常",
          std::to_string(d.capacity),
          known ? Number(row.fillPercent, 1) : forecast::kNoForecastText,
          forecast::DailyUseText(d.forecast),
          forecast::AlarmCellText(d.forecast, now),
          forecast::EmptyCellText(d.forecast, now),
          known ? std::to_string(row.refillKg) : forecast::kNoForecastText};
}

std::vector<CsvRow> ExportRows(const std::vector<PlanRow>& plan, int64_t now) {
  std::vector<CsvRow> rows;
  // One extra slot for the title row.
  rows.reserve(plan.size() + 1);
  rows.push_back(ColumnTitles());
  for (const PlanRow& row : plan) rows.push_back(CellTexts(row, now));
  return rows;
}

}  // namespace quarnel::ui::refill_plan
