/*
 * Connects the status view's acknowledge and list requests, and the core's status lines and alarm
 * changes, to a single presenter. The presenter also acts as the alarm list dialog's source of
 * alarms and acknowledgements. Refresh is where every change ends: it sets the caption's count,
 * marks status rows that the core now reports acknowledged, and reloads the list dialog while it
 * is visible. The dialog is made on the first open as a child of the frame and is held in a
 * QPointer, which becomes null once the dialog is destroyed.
 */
#include "ui/app/alarm_presenter.h"

#include <QDateTime>
#include <QSet>

#include "core/datacenter/alarm_texts.h"
#include "ui/alarms/alarm_list_dialog.h"
#include "ui/app/desktop_notice.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_list.h"
#include "ui/model/core.h"

namespace quarnel::ui {

using quarnel::AlarmRecord;

AlarmPresenter::AlarmPresenter(Core& core, MainFrame& frame, StatusList& statusView,
                               std::unique_ptr<DesktopNotice> notice)
    : QObject(&frame), core_(core), frame_(frame), statusView_(statusView), notice_(std::move(notice)) {
  connect(&statusView_, &StatusList::AcknowledgeRequested, this, &AlarmPresenter::Acknowledge);
  connect(&statusView_, &StatusList::AlarmListRequested, this, &AlarmPresenter::OpenAlarmList);
  connect(&core_, &Core::statusLine, this, &AlarmPresenter::OnStatusLine);
  connect(&core_, &Core::alarmsChanged, this, &AlarmPresenter::Refresh);
}

AlarmPresenter::~AlarmPresenter() = default;

void AlarmPresenter::ShowKeptAlarms() {
  for (const AlarmRecord& alarm : core_.Alarms()) {
    // Acknowledged alarms get no status row at start-up; each other alarm is added with its raised
    // time and its id, so a later acknowledgement can find its row.
    if (alarm.Acknowledged()) continue;
    statusView_.AddAlarmLine(QDateTime::fromSecsSinceEpoch(alarm.raisedAt),
                             QString::fromStdString(quarnel::AlarmStatusText(alarm)), alarm.id);
  }
  Refresh();
}

void AlarmPresenter::OnStatusLine(const StatusLine& line) {
  // Only lines that carry an alarm id are announced, and only when a notice object was given; the
  // core's alarm settings go along with the text.
  if (line.alarmId != 0 && notice_) AnnounceAlarm(*notice_, line.text, core_.Settings().alarm);
}

void AlarmPresenter::Acknowledge(const QList<qint64>& alarmIds) {
  core_.AcknowledgeAlarms(std::vector<int64_t>(alarmIds.begin(), alarmIds.end()));
  Refresh();  // at once; the change the core reports next finds nothing new
}

AlarmListDialog* AlarmPresenter::OpenAlarmList() {
  // The dialog is created once and reused after that; it is reloaded before each show, so it never
  // opens with old rows.
  if (!dialog_) dialog_ = new AlarmListDialog(*this, &frame_);
  dialog_->Reload();
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  return dialog_;
}

AlarmListDialog* AlarmPresenter::AlarmList() const { return dialog_; }

std::vector<AlarmRecord> AlarmPresenter::Alarms() const { return core_.Alarms(); }

void AlarmPresenter::Refresh() {
  frame_.SetUnacknowledgedAlarms(core_.UnacknowledgedAlarms());
  const QList<qint64> shown = statusView_.Model()->UnacknowledgedAlarmIds();
  // Skips the core query when no unacknowledged status row is shown.
  if (!shown.isEmpty()) {
    QSet<qint64> acknowledged;
    for (int64_t id : core_.AcknowledgedAmong(std::vector<int64_t>(shown.begin(), shown.end()))) acknowledged.insert(id);
    statusView_.MarkAcknowledged(acknowledged);
  }
  // A hidden dialog is not reloaded here, because OpenAlarmList reloads it before showing it
  // again.
  if (dialog_ && dialog_->isVisible()) dialog_->Reload();
}

}  // namespace quarnel::ui
