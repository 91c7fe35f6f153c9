/*
 * Presents the alarms as a flat table. alarms_ keeps the alarms in the order given, and shown_
 * holds indexes into alarms_ that NewestFirst picks and orders under the current filter. Every
 * change of the alarms or the filter rebuilds shown_ inside a model reset, so views re-read every
 * row and lose their selection.
 */
#include "ui/alarms/alarm_list_model.h"

#include <QFont>
#include <algorithm>

namespace quarnel::ui {

using quarnel::AlarmRecord;

int AlarmListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no child rows.
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int AlarmListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kAlarmColumnCount; }

QVariant AlarmListModel::data(const QModelIndex& index, int role) const {
  // Rows past the end give an empty value instead of reaching AlarmAt, which indexes without
  // checks.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const AlarmRecord& alarm = AlarmAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return AlarmCellText(alarm, index.column());
    case Qt::FontRole:
      // Unacknowledged alarms are drawn in bold; acknowledged ones use the view's font.
      if (!alarm.Acknowledged()) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      // Only the remaining and alarm-weight columns are right-aligned.
      if (index.column() == kAlarmRemaining || index.column() == kAlarmAlarmWeight)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
  }
  return {};
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const QStringList headers = AlarmListHeaders();
  return section >= 0 && section < headers.size() ? QVariant(headers.at(section)) : QVariant();
}

void AlarmListModel::SetAlarms(std::vector<AlarmRecord> oldestFirst) {
  alarms_ = std::move(oldestFirst);
  Rebuild();
}

void AlarmListModel::SetFilter(const AlarmFilter& filter) {
  filter_ = filter;
  Rebuild();
}

void AlarmListModel::Rebuild() {
  beginResetModel();
  shown_ = NewestFirst(alarms_, filter_);
  endResetModel();
}

// row must be in 0..rowCount()-1, because both lookups index without checks.
const AlarmRecord& AlarmListModel::AlarmAt(int row) const { return alarms_[static_cast<size_t>(shown_[static_cast<size_t>(row)])]; }

// A linear search over the shown rows; gives -1 when the alarm is filtered out or no longer
// present.
int AlarmListModel::RowOf(qint64 alarmId) const {
  for (size_t row = 0; row < shown_.size(); ++row)
    if (alarms_[static_cast<size_t>(shown_[row])].id == alarmId) return static_cast<int>(row);
  return -1;
}

// Counts over all the alarms, not only those the filter shows.
int AlarmListModel::UnacknowledgedCount() const {
  return static_cast<int>(
      std::count_if(alarms_.begin(), alarms_.end(), [](const AlarmRecord& a) { return !a.Acknowledged(); }));
}

}  // namespace quarnel::ui
