#pragma once
// The notifier: one thread that takes the queued notifications in posting
// order and hands each, synchronously, to the receiver of the sink. Started
// and joined by its owner (the data center). It is also the writer of the
// status log: each status line goes to the log just before it is delivered,
// and a line for the log only is written and not delivered.
#include <thread>

#include "core/datacenter/notification_queue.h"
#include "core/datacenter/notification_sink.h"
#include "core/datacenter/status_log.h"

namespace quarnel {

class NotifierThread {
 public:
  // log may be null: nothing is logged.
  NotifierThread(NotificationQueue& queue, const NotificationSink& sink, StatusLog* log = nullptr);
  ~NotifierThread();  // stops and joins

  NotifierThread(const NotifierThread&) = delete;
  NotifierThread& operator=(const NotifierThread&) = delete;

  void Start();
  // Closes the queue and joins the thread. Undelivered entries are dropped;
  // their status lines still go to the log.
  void Stop();

 private:
  void Run();
  void Log(const Notification& entry);

  NotificationQueue& queue_;
  const NotificationSink& sink_;
  StatusLog* log_;
  std::thread thread_;
};

}  // namespace quarnel
