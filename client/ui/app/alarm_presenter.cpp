#include "ui/app/alarm_presenter.h"

#include <QDateTime>
#include <QSet>

#include "core/datacenter/alarm_texts.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "ui/alarms/alarm_list_dialog.h"
#include "ui/app/desktop_notice.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_list.h"

namespace quarnel::ui {

using quarnel::AlarmRecord;

AlarmPresenter::AlarmPresenter(quarnel::DataCenter& dataCenter, MainFrame& frame, StatusList& statusView,
                               std::unique_ptr<DesktopNotice> notice)
    : QObject(&frame), dataCenter_(dataCenter), frame_(frame), statusView_(statusView), notice_(std::move(notice)) {
  connect(&statusView_, &StatusList::AcknowledgeRequested, this, &AlarmPresenter::Acknowledge);
  connect(&statusView_, &StatusList::AlarmListRequested, this, &AlarmPresenter::OpenAlarmList);
}

AlarmPresenter::~AlarmPresenter() = default;

void AlarmPresenter::ShowKeptAlarms() {
  for (const AlarmRecord& alarm : dataCenter_.Alarms()) {
    if (alarm.Acknowledged()) continue;
    statusView_.AddAlarmLine(QDateTime::fromSecsSinceEpoch(alarm.raisedAt),
                             QString::fromStdString(quarnel::AlarmStatusText(alarm)), alarm.id);
  }
  Refresh();
}

void AlarmPresenter::OnNotification(const quarnel::Notification& notification) {
  if (notification.message == quarnel::NOTIFY_STATUS && notification.alarmId != 0 && notice_) {
    AnnounceAlarm(*notice_, QString::fromStdString(notification.statusText), dataCenter_.Settings().alarm);
  } else if (notification.message == quarnel::NOTIFY_ALARMS) {
    Refresh();
  }
}

void AlarmPresenter::Acknowledge(const QList<qint64>& alarmIds) {
  dataCenter_.AcknowledgeAlarms(std::vector<int64_t>(alarmIds.begin(), alarmIds.end()));
  Refresh();  // at once; the NOTIFY_ALARMS that follows finds nothing new
}

AlarmListDialog* AlarmPresenter::OpenAlarmList() {
  if (!dialog_) dialog_ = new AlarmListDialog(*this, &frame_);
  dialog_->Reload();
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  return dialog_;
}

AlarmListDialog* AlarmPresenter::AlarmList() const { return dialog_; }

std::vector<AlarmRecord> AlarmPresenter::Alarms() const { return dataCenter_.Alarms(); }

void AlarmPresenter::Refresh() {
  frame_.SetUnacknowledgedAlarms(dataCenter_.UnacknowledgedAlarms());
  const QList<qint64> shown = statusView_.Model()->UnacknowledgedAlarmIds();
  if (!shown.isEmpty()) {
    const QSet<qint64> acknowledged = dataCenter_.Read([&shown](const quarnel::ModelState& model) {
      QSet<qint64> ids;
      for (qint64 id : shown)
        if (const AlarmRecord* alarm = model.alarms.Find(id); alarm && alarm->Acknowledged()) ids.insert(id);
      return ids;
    });
    statusView_.MarkAcknowledged(acknowledged);
  }
  if (dialog_ && dialog_->isVisible()) dialog_->Reload();
}

}  // namespace quarnel::ui
