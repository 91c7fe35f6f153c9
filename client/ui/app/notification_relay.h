#pragma once
// Carries the data center's notifications from its notifier thread to the
// panes of the main window on the user-interface thread: first the status
// list, then whatever view is in the middle pane when the entry arrives.
// The notifier does not wait for the panes; entries keep their order.
#include <QObject>
#include <QPointer>
#include <memory>

#include "core/datacenter/notification.h"

namespace quarnel::ui {

class AlarmPresenter;
class MainFrame;
class StatusList;

class NotificationRelay : public QObject {
  Q_OBJECT
 public:
  enum class Pane { Status, Middle };

  // The receiver to register with the data center for one pane. The relay
  // must outlive the notifier thread.
  std::shared_ptr<quarnel::INotificationReceiver> ReceiverFor(Pane pane);

  // Until attached (no main window yet) entries reach nothing.
  void Attach(MainFrame* frame, StatusList* statusView);
  // The status pane's entries also reach the alarms, after the status view.
  void AttachAlarms(AlarmPresenter* alarms);

  // Any thread: queues the delivery on the relay's thread.
  void Relay(Pane pane, const quarnel::Notification& notification);

 private:
  void Deliver(Pane pane, const quarnel::Notification& notification);

  QPointer<MainFrame> frame_;
  QPointer<StatusList> statusView_;
  QPointer<AlarmPresenter> alarms_;
};

}  // namespace quarnel::ui
