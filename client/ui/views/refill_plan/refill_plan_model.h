#pragma once
// The table model of "补料计划": the plan's rows with their cell texts,
// typed sort values (kSortRole), the forecast's range as tooltips and the
// urgency as the text colour (red within 24 h, orange within 48 h).
#include <QAbstractTableModel>
#include <QColor>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "ui/views/refill_plan/refill_plan_rows.h"

namespace quarnel::ui {

class RefillPlanModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kTankNo, kCompany, kSite, kRemaining, kCapacity, kFill, kDailyUse, kAlarmAt, kEmptyAt, kRefill, kColumns };
  static const QColor kDueIn24Hours;
  static const QColor kDueIn48Hours;

  using QAbstractTableModel::QAbstractTableModel;

  // The rows of the snapshot that pass the filter, as of `now`.
  void Show(quarnel::DeviceSnapshotPtr snapshot, const refill_plan::PlanFilter& filter, int64_t now);
  const std::vector<refill_plan::PlanRow>& Plan() const { return plan_; }
  int64_t Now() const { return now_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QVariant SortValue(const refill_plan::PlanRow& row, int column) const;

  quarnel::DeviceSnapshotPtr snapshot_;  // keeps the rows the plan points into
  std::vector<refill_plan::PlanRow> plan_;
  std::vector<std::vector<QString>> cells_;
  int64_t now_ = 0;
};

}  // namespace quarnel::ui
