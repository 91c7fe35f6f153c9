/*
 * Moves notifications from the notifier thread to the user-interface thread: each pane's
 * PaneReceiver hands an entry to Relay, which queues a Deliver call on the relay's own thread.
 * Deliver then routes it to the status list and the alarms, or to the middle view. The QPointer
 * fields turn null when their objects are destroyed, so Deliver skips them.
 */
#include "ui/app/notification_relay.h"

#include "ui/app/alarm_presenter.h"
#include "ui/frame/main_frame.h"
#include "ui/views/operator_view.h"
#include "ui/frame/status_list.h"

namespace quarnel::ui {

namespace {

class PaneReceiver : public quarnel::INotificationReceiver {
 public:
  PaneReceiver(NotificationRelay& relay, NotificationRelay::Pane pane) : relay_(relay), pane_(pane) {}
  void OnNotification(const quarnel::Notification& notification) override { relay_.Relay(pane_, notification); }

 private:
  NotificationRelay& relay_;
  NotificationRelay::Pane pane_;
};

}  // namespace

std::shared_ptr<quarnel::INotificationReceiver> NotificationRelay::ReceiverFor(Pane pane) {
  return std::make_shared<PaneReceiver>(*this, pane);
}

void NotificationRelay::Attach(MainFrame* frame, StatusList* statusView) {
  frame_ = frame;
  statusView_ = statusView;
}

void NotificationRelay::AttachAlarms(AlarmPresenter* alarms) { alarms_ = alarms; }

void NotificationRelay::Relay(Pane pane, const quarnel::Notification& notification) {
  // The lambda holds its own copy of the notification, so the caller's may go at once; queued
  // calls to one object run in posting order.
  QMetaObject::invokeMethod(
      this, [this, pane, notification] { Deliver(pane, notification); }, Qt::QueuedConnection);
}

void NotificationRelay::Deliver(Pane pane, const quarnel::Notification& notification) {
  if (pane == Pane::Status) {
    if (statusView_)
      statusView_->OnNotification(notification.message, QString::fromStdString(notification.statusText),
                                  notification.statusKind, notification.alarmId);
    if (alarms_) alarms_->OnNotification(notification);
    return;
  }
  if (!frame_) return;
  // A middle view that is not an OperatorView gets nothing.
  if (auto* view = dynamic_cast<OperatorView*>(frame_->Splitter()->MiddleView()))
    view->OnNotification(notification.message);
}

}  // namespace quarnel::ui
