#include "core/datacenter/notification_queue.h"

#include <iterator>
#include <utility>

namespace quarnel {

void NotificationQueue::Post(Notification notification) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_) return;
    entries_.push_back(std::move(notification));
  }
  wake_.notify_one();
}

bool NotificationQueue::WaitAndTake(Notification& out) {
  std::unique_lock<std::mutex> hold(lock_);
  wake_.wait(hold, [this] { return closed_ || !entries_.empty(); });
  if (closed_) return false;
  out = std::move(entries_.front());
  entries_.pop_front();
  return true;
}

std::vector<Notification> NotificationQueue::TakeAll() {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<Notification> taken(std::make_move_iterator(entries_.begin()),
                                  std::make_move_iterator(entries_.end()));
  entries_.clear();
  return taken;
}

std::vector<Notification> NotificationQueue::Close() {
  std::vector<Notification> left;
  {
    std::lock_guard<std::mutex> hold(lock_);
    closed_ = true;
    left.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    entries_.clear();
  }
  wake_.notify_all();
  return left;
}

size_t NotificationQueue::Size() const {
  std::lock_guard<std::mutex> hold(lock_);
  return entries_.size();
}

}  // namespace quarnel
