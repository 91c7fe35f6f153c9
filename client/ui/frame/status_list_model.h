#pragma once
// The rows of the status list: the time and the kind's icon in column 0,
// the text in column 1. Rows are only appended; the list is never cleared.
// The row of a raised alarm names the alarm; until the alarm is
// acknowledged its text is bold, afterwards plain.
#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>
#include <QSet>

#include "ui/frame/status_kind.h"

namespace quarnel::ui {

class StatusListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StatusListModel(QList<QPixmap> kindIcons, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Returns the new row's index. alarmId 0: a line that is no alarm.
  int Append(const QString& time, StatusKind kind, const QString& text, qint64 alarmId = 0);
  StatusKind KindOf(int row) const { return rows_.at(row).kind; }
  qint64 AlarmIdOf(int row) const { return rows_.at(row).alarmId; }
  bool AwaitsAcknowledgement(int row) const { return rows_.at(row).alarmId != 0 && !rows_.at(row).acknowledged; }

  // The alarms of the rows not yet shown as acknowledged.
  QList<qint64> UnacknowledgedAlarmIds() const;
  // Shows the rows of these alarms as acknowledged.
  void MarkAcknowledged(const QSet<qint64>& alarmIds);

 private:
  struct Row {
    QString time;
    StatusKind kind;
    QString text;
    qint64 alarmId = 0;
    bool acknowledged = false;
  };
  QList<QPixmap> kindIcons_;
  QList<Row> rows_;
};

}  // namespace quarnel::ui
