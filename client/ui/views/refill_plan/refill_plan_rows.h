#pragma once
// The rows of "补料计划", without a widget: every tank of the snapshot that
// passes the company and site filters, sorted by the time it reaches its
// alarm weight (those already there first, those without a forecast last),
// with its urgency and the refill amount; and the rows of its CSV export.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/report/csv_file.h"

namespace quarnel::ui::refill_plan {

// Red within 24 h of the alarm weight, orange within 48 h.
enum class Urgency { kNone, kWithin48Hours, kWithin24Hours };

struct PlanRow {
  const DeviceRow* device = nullptr;  // in the snapshot the rows were made from
  std::optional<int64_t> alarmAt;    // the likely time; none without a forecast or beyond the horizon
  Urgency urgency = Urgency::kNone;
  int32_t refillKg = 0;              // capacity - remaining, 0 when unknown
  double fillPercent = 0;            // remaining / capacity; -1 when unknown
};

struct PlanFilter {
  std::string company;  // empty: every company
  std::string site;     // empty: every site
};

Urgency UrgencyOf(const forecast::TankForecast& f, int64_t now);
std::vector<PlanRow> MakePlan(const DeviceSnapshot& snapshot, const PlanFilter& filter, int64_t now);
// How many rows are due within 24 h.
int DueWithin24Hours(const std::vector<PlanRow>& plan);

// The distinct companies of the snapshot, and the sites of one company (of
// all when empty), each sorted by their byte order (the view sorts them for reading).
std::vector<std::string> Companies(const DeviceSnapshot& snapshot);
std::vector<std::string> Sites(const DeviceSnapshot& snapshot, const std::string& company);

// The column titles and each row's cells as the view shows them.
const std::vector<std::string>& ColumnTitles();
std::vector<std::string> CellTexts(const PlanRow& row, int64_t now);
// The export: the titles, then the cells of each row in the order given.
std::vector<CsvRow> ExportRows(const std::vector<PlanRow>& plan, int64_t now);

inline constexpr const char* kDefaultExportName = "补料计划.csv";

}  // namespace quarnel::ui::refill_plan
