#pragma once
// The alarms in the main window: the caption's count of alarms awaiting
// acknowledgement, the status rows of alarms (bold until acknowledged, the
// unacknowledged ones of earlier runs shown again at start-up), the alarm
// list dialog and the desktop notice of each new alarm. It forwards the
// operator's acknowledgements to the data center and follows NOTIFY_ALARMS.
// User-interface thread only.
#include <QObject>
#include <QPointer>
#include <memory>

#include "core/datacenter/notification.h"
#include "ui/alarms/alarm_list_source.h"

namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class AlarmListDialog;
class MainFrame;
class StatusList;
class DesktopNotice;

class AlarmPresenter : public QObject, private AlarmListSource {
  Q_OBJECT
 public:
  // A child of the frame; wires the status view's requests to itself.
  AlarmPresenter(quarnel::DataCenter& dataCenter, MainFrame& frame, StatusList& statusView,
                 std::unique_ptr<DesktopNotice> notice);
  ~AlarmPresenter() override;

  // Status rows for the alarms kept from earlier runs that still await
  // acknowledgement, at their own times; the caption's count.
  void ShowKeptAlarms();
  // Every notification of the status pane after the status view had it.
  void OnNotification(const quarnel::Notification& notification);
  void Acknowledge(const QList<qint64>& alarmIds) override;
  AlarmListDialog* OpenAlarmList();
  AlarmListDialog* AlarmList() const;

 private:
  std::vector<quarnel::AlarmRecord> Alarms() const override;
  void Refresh();

  quarnel::DataCenter& dataCenter_;
  MainFrame& frame_;
  StatusList& statusView_;
  std::unique_ptr<DesktopNotice> notice_;
  QPointer<AlarmListDialog> dialog_;
};

}  // namespace quarnel::ui
