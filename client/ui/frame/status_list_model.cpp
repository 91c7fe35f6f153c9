#include "ui/frame/status_list_model.h"

#include <QFont>

namespace quarnel::ui {

StatusListModel::StatusListModel(QList<QPixmap> kindIcons, QObject* parent)
    : QAbstractTableModel(parent), kindIcons_(std::move(kindIcons)) {}

int StatusListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StatusListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant StatusListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Row& row = rows_.at(index.row());
  if (role == Qt::DisplayRole) return index.column() == 0 ? row.time : row.text;
  if (role == Qt::DecorationRole && index.column() == 0) {
    const int image = static_cast<int>(row.kind);
    if (image < kindIcons_.size()) return kindIcons_.at(image);
  }
  if (role == Qt::FontRole && AwaitsAcknowledgement(index.row())) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  return {};
}

int StatusListModel::Append(const QString& time, StatusKind kind, const QString& text, qint64 alarmId) {
  const int row = static_cast<int>(rows_.size());
  beginInsertRows({}, row, row);
  rows_.append(Row{time, kind, text, alarmId, false});
  endInsertRows();
  return row;
}

QList<qint64> StatusListModel::UnacknowledgedAlarmIds() const {
  QList<qint64> ids;
  for (const Row& row : rows_)
    if (row.alarmId != 0 && !row.acknowledged) ids << row.alarmId;
  return ids;
}

void StatusListModel::MarkAcknowledged(const QSet<qint64>& alarmIds) {
  for (int i = 0; i < rows_.size(); ++i) {
    Row& row = rows_[i];
    if (row.alarmId == 0 || row.acknowledged || !alarmIds.contains(row.alarmId)) continue;
    row.acknowledged = true;
    emit dataChanged(index(i, 0), index(i, 1), {Qt::FontRole});
  }
}

}  // namespace quarnel::ui
