#pragma once
// StatusList: the event log at the bottom of the main window. Every status
// line of the data center becomes one row with its kind's icon, the local
// time and the text, in its kind's colour; the list scrolls to the newest
// row. Lines of an unknown kind add nothing. Runs on the user-interface
// thread only: lines from other threads arrive through queued calls.
//
// Rows of raised alarms stay bold until the alarm is acknowledged. The
// list's context menu and Ctrl+Return acknowledge the selected alarm rows;
// the menu also opens the alarm list. The view only asks: whoever keeps the
// alarms answers with MarkAcknowledged. On an alarm row the menu also offers
// the tank actions (locate, last 24 hours, device information) for the
// alarm's tank, and a double click locates it.
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>

class QAction;

namespace quarnel::ui {

class RowColourTable;
class StatusListModel;

class StatusList : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;

  // The list fills its pane; the text column takes the width the time
  // column leaves.
  explicit StatusList(QWidget* parent = nullptr, Clock clock = &QDateTime::currentDateTime);

  static QString FormatTime(const QDateTime& time);

  void AddStatusLine(const QString& text, int kind, qint64 alarmId = 0);
  // A row for an alarm raised before (an earlier run), at its own time.
  void AddAlarmLine(const QDateTime& raisedAt, const QString& text, qint64 alarmId);
  void MarkAcknowledged(const QSet<qint64>& alarmIds);

  // The alarms of the selected rows that are not yet acknowledged.
  QList<qint64> SelectedUnacknowledgedAlarms() const;
  // Asks for a tank action on the alarm of that row; nothing for a row
  // that is no alarm.
  void RequestTankAction(int row, int action);

  RowColourTable* List() const { return list_; }
  StatusListModel* Model() const { return model_; }
  QAction* AcknowledgeAction() const { return acknowledgeAction_; }
  QAction* AlarmListAction() const { return alarmListAction_; }

 signals:
  void AcknowledgeRequested(const QList<qint64>& alarmIds);
  void AlarmListRequested();
  // A tank action (TankAction as int) for the tank of that alarm.
  void tankActionRequested(qint64 alarmId, int action);

 private:
  void AppendRow(const QString& time, int kind, const QString& text, qint64 alarmId);
  void ShowContextMenu(const QPoint& position);

  Clock clock_;
  StatusListModel* model_;
  RowColourTable* list_;
  QAction* acknowledgeAction_;
  QAction* alarmListAction_;
};

}  // namespace quarnel::ui
