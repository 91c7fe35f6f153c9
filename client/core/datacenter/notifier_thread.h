#pragma once
// The notifier: one thread that takes the queued notifications in posting
// order and hands each, synchronously, to the receiver of the sink. Started
// and joined by its owner (the data center).
#include <thread>

#include "core/datacenter/notification_queue.h"
#include "core/datacenter/notification_sink.h"

namespace quarnel {

class NotifierThread {
 public:
  NotifierThread(NotificationQueue& queue, const NotificationSink& sink);
  ~NotifierThread();  // stops and joins

  NotifierThread(const NotifierThread&) = delete;
  NotifierThread& operator=(const NotifierThread&) = delete;

  void Start();
  // Closes the queue (undelivered entries are dropped) and joins the thread.
  void Stop();

 private:
  void Run();

  NotificationQueue& queue_;
  const NotificationSink& sink_;
  std::thread thread_;
};

}  // namespace quarnel
