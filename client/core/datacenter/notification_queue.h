#pragma once
// The first-in-first-out queue between the threads that post notifications
// and the notifier that delivers them. The lock is held for one append or one
// removal only, never while an entry is delivered.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "core/datacenter/notification.h"

namespace quarnel {

class NotificationQueue {
 public:
  // Callable from any thread; returns at once.
  void Post(Notification notification);

  // Blocks until an entry is waiting or Close was called; false once closed.
  bool WaitAndTake(Notification& out);

  // Takes every waiting entry at once, in posting order.
  std::vector<Notification> TakeAll();

  // Wakes the waiting taker for good; later posts are dropped. Returns the
  // entries that were still waiting, in posting order.
  std::vector<Notification> Close();

  size_t Size() const;

 private:
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Notification> entries_;
  bool closed_ = false;
};

}  // namespace quarnel
