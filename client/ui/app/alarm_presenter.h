#pragma once
// The alarms in the main window: the caption's count of alarms awaiting
// acknowledgement, the status rows of alarms (bold until acknowledged, the
// unacknowledged ones of earlier runs shown again at start-up), the alarm
// list dialog and the desktop notice of each new alarm. It forwards the
// operator's acknowledgements to the core and follows its alarm changes.
// User-interface thread only.
#include <QObject>
#include <QPointer>
#include <memory>

#include "ui/alarms/alarm_list_source.h"
#include "ui/model/status_line.h"

namespace quarnel::ui {

class AlarmListDialog;
class Core;
class MainFrame;
class StatusList;
class DesktopNotice;

class AlarmPresenter : public QObject, private AlarmListSource {
  Q_OBJECT
 public:
  // A child of the frame; wires the status view's requests and the core's
  // alarm lines and changes to itself.
  AlarmPresenter(Core& core, MainFrame& frame, StatusList& statusView, std::unique_ptr<DesktopNotice> notice);
  ~AlarmPresenter() override;

  // Status rows for the alarms kept from earlier runs that still await
  // acknowledgement, at their own times; the caption's count.
  void ShowKeptAlarms();
  // A status line, after the status view had it: a raised alarm is announced.
  void OnStatusLine(const StatusLine& line);
  void Acknowledge(const QList<qint64>& alarmIds) override;
  AlarmListDialog* OpenAlarmList();
  AlarmListDialog* AlarmList() const;

 private:
  std::vector<quarnel::AlarmRecord> Alarms() const override;
  void Refresh();

  Core& core_;
  MainFrame& frame_;
  StatusList& statusView_;
  std::unique_ptr<DesktopNotice> notice_;
  QPointer<AlarmListDialog> dialog_;
};

}  // namespace quarnel::ui
