/*
 * Turns a device snapshot into the refill plan's table. Show resets the model, keeps the snapshot
 * alive and builds the plan rows with refill_plan::MakePlan. It also formats every cell once, so
 * DisplayRole is a plain lookup. data serves those texts, typed sort values through SortValue
 * under kSortRole, the urgency as the text colour, and forecast ranges or the missing reason as
 * tooltips. The `now` given to Show is stored and reused by sort values and tooltips, so they
 * agree with the cached texts until the next Show.
 */
#include "ui/views/refill_plan/refill_plan_model.h"

#include "core/forecast/forecast_text.h"
#include "ui/model/sort_proxy.h"

namespace quarnel::ui {

const QColor RefillPlanModel::kDueIn24Hours(0xD0, 0x10, 0x10);
const QColor RefillPlanModel::kDueIn48Hours(0xE0, 0x80, 0x00);

void RefillPlanModel::Show(quarnel::DeviceSnapshotPtr snapshot, const refill_plan::PlanFilter& filter, int64_t now) {
  // The reset brackets the swap of snapshot_ because the old plan rows point into the old
  // snapshot; attached views must not read a row while it is replaced.
  beginResetModel();
  snapshot_ = std::move(snapshot);
  now_ = now;
  // A null snapshot gives an empty plan, so rowCount is 0 and every index is rejected by data.
  plan_ = snapshot_ ? refill_plan::MakePlan(*snapshot_, filter, now) : std::vector<refill_plan::PlanRow>{};
  cells_.clear();
  cells_.reserve(plan_.size());
  for (const auto& row : plan_) {
    std::vector<QString> cells;
    for (const std::string& text : refill_plan::CellTexts(row, now)) cells.push_back(QString::fromStdString(text));
    cells_.push_back(std::move(cells));
  }
  endResetModel();
}

int RefillPlanModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(plan_.size());
}

int RefillPlanModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

// Returns typed values, so columns sort by number or time rather than by cell text; an unknown
// value (negative remaining, unknown fill, no forecast) is an empty QVariant.
QVariant RefillPlanModel::SortValue(const refill_plan::PlanRow& row, int column) const {
  const DeviceRow& d = *row.device;
  const auto& f = d.forecast;
  // The plan's order: at the alarm weight, by time, beyond the horizon; no forecast last.
  const auto moment = [&](const forecast::ForecastTime& t, bool reached) -> QVariant {
    if (!f.available) return {};
    if (reached) return qlonglong{now_};
    return t.likely ? qlonglong{*t.likely} : qlonglong{now_ + forecast::kHorizonSeconds + 1};
  };
  switch (column) {
    case kTankNo: return QString::fromStdString(d.tankNo);
    case kCompany: return QString::fromStdString(d.companyName);
    case kSite: return QString::fromStdString(d.siteName);
    case kRemaining: return d.remaining >= 0 ? QVariant(d.remaining) : QVariant();
    case kCapacity: return d.capacity;
    case kFill: return row.fillPercent >= 0 ? QVariant(row.fillPercent) : QVariant();
    case kDailyUse: return f.available ? QVariant(f.dailyUseKg) : QVariant();
    case kAlarmAt: return moment(f.alarm, f.atAlarm);
    case kEmptyAt: return moment(f.empty, false);
    case kRefill: return row.fillPercent >= 0 ? QVariant(row.refillKg) : QVariant();
  }
  return {};
}

QVariant RefillPlanModel::data(const QModelIndex& index, int role) const {
  // Guards stale or foreign indexes; rowCount() here uses the default, invalid parent.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumns) return {};
  const auto& row = plan_[static_cast<size_t>(index.row())];
  const auto& f = row.device->forecast;
  switch (role) {
    case Qt::DisplayRole:
      return cells_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    case kSortRole:
      return SortValue(row, index.column());
    case Qt::ForegroundRole:
      if (row.urgency == refill_plan::Urgency::kWithin24Hours) return kDueIn24Hours;
      if (row.urgency == refill_plan::Urgency::kWithin48Hours) return kDueIn48Hours;
      return {};
    case Qt::TextAlignmentRole:
      // Columns from kRemaining onward hold numbers and are right-aligned; the three name columns
      // keep the default alignment.
      return index.column() >= kRemaining ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ToolTipRole:
      // The alarm range is only offered while the tank is not yet at its alarm weight. The empty
      // range is always offered. Without a forecast, the daily-use cell explains why.
      if (index.column() == kAlarmAt && !f.atAlarm) return QString::fromStdString(forecast::RangeText(f, f.alarm, now_));
      if (index.column() == kEmptyAt) return QString::fromStdString(forecast::RangeText(f, f.empty, now_));
      if (index.column() == kDailyUse && !f.available) return QString::fromStdString(f.missingReason);
      return {};
  }
  return {};
}

QVariant RefillPlanModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display headers; section indexes ColumnTitles, which has one title per column.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
  return QString::fromStdString(refill_plan::ColumnTitles()[static_cast<size_t>(section)]);
}

}  // namespace quarnel::ui
