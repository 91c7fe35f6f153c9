#pragma once
// What the notifier hands to the user interface.
#include <cstdint>
#include <optional>
#include <string>

#include "core/datacenter/device_snapshot.h"
#include "core/datacenter/request_end.h"
#include "core/datacenter/user_account.h"

namespace quarnel {

struct Notification {
  int32_t message = 0;    // NotificationNumber
  int32_t parameter = 0;  // 0 for everything the program posts
  // Status lines (NOTIFY_STATUS) carry their own text and kind, so a second
  // line posted before the first is delivered cannot replace it.
  std::string statusText;
  int32_t statusKind = 0;
  // The status line of a raised alarm names the alarm; 0 for other lines.
  int64_t alarmId = 0;
  // NOTIFY_DEVICE_INFO and NOTIFY_DEVICES: the device snapshot now published.
  DeviceSnapshotPtr devices;
  // NOTIFY_USER_INFO: the user list now published.
  UserListPtr users;
  // NOTIFY_REQUEST_END: how one of the operator's requests ended.
  std::optional<RequestEnd> end;
  // NOTIFY_LINK: the link state now.
  LinkState link;
};

// The user interface's end of the notifier. OnNotification runs on the
// notifier thread; the notifier waits until it returns before delivering
// anything else.
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void OnNotification(const Notification& notification) = 0;
  // Called by the shutting-down thread before it joins the notifier: a
  // receiver that waits in OnNotification for that very thread (a blocking
  // hand-over to the user-interface thread) must stop waiting and return.
  virtual void CancelDelivery() {}
};

}  // namespace quarnel
