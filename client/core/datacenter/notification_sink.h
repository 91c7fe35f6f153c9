#pragma once
// Where the notifier delivers: one receiver, set by the user interface once
// its main window exists. Until then entries reach nothing. The receiver is
// shared, so a delivery under way when it is replaced finishes into a
// receiver that is still alive.
#include <memory>
#include <mutex>

#include "core/datacenter/notification.h"

namespace quarnel {

class NotificationSink {
 public:
  void Set(std::shared_ptr<INotificationReceiver> receiver) {
    std::lock_guard<std::mutex> hold(lock_);
    receiver_ = std::move(receiver);
  }
  std::shared_ptr<INotificationReceiver> Get() const {
    std::lock_guard<std::mutex> hold(lock_);
    return receiver_;
  }
  // Tells the receiver to abandon a delivery it waits in.
  void CancelDelivery() const {
    if (auto receiver = Get()) receiver->CancelDelivery();
  }

 private:
  mutable std::mutex lock_;
  std::shared_ptr<INotificationReceiver> receiver_;
};

}  // namespace quarnel
