#pragma once
// The notifier: one thread that takes the queued notifications in posting
// order and hands each, synchronously, first to the status pane and then to
// the current pane. Started and joined by its owner (the data center).
#include <thread>

#include "core/datacenter/notification_queue.h"
#include "core/datacenter/pane_registry.h"

namespace quarnel {

class NotifierThread {
 public:
  NotifierThread(NotificationQueue& queue, const PaneRegistry& panes);
  ~NotifierThread();  // stops and joins

  NotifierThread(const NotifierThread&) = delete;
  NotifierThread& operator=(const NotifierThread&) = delete;

  void Start();
  // Closes the queue (undelivered entries are dropped) and joins the thread.
  void Stop();

  // One delivery, exposed so that the delivery rule can be checked alone.
  static void Deliver(const Notification& entry, const PaneRegistry& panes);

 private:
  void Run();

  NotificationQueue& queue_;
  const PaneRegistry& panes_;
  std::thread thread_;
};

}  // namespace quarnel
