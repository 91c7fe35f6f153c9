#pragma once
// The rows of the alarm list: the kept alarms that pass the filter, newest
// first. Alarms that await acknowledgement are bold.
#include <QAbstractTableModel>
#include <vector>

#include "core/store/alarm_record.h"
#include "ui/alarms/alarm_list_rows.h"

namespace quarnel::ui {

class AlarmListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The kept alarms, oldest first.
  void SetAlarms(std::vector<quarnel::AlarmRecord> oldestFirst);
  void SetFilter(const AlarmFilter& filter);

  const quarnel::AlarmRecord& AlarmAt(int row) const;
  // The row that shows this alarm, or -1.
  int RowOf(qint64 alarmId) const;
  // Over every kept alarm, whatever the filter shows.
  int AlarmCount() const { return static_cast<int>(alarms_.size()); }
  int UnacknowledgedCount() const;

 private:
  void Rebuild();

  std::vector<quarnel::AlarmRecord> alarms_;
  AlarmFilter filter_;
  std::vector<int> shown_;  // indexes into alarms_
};

}  // namespace quarnel::ui
