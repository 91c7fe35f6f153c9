#include "core/datacenter/notifier_thread.h"

#include <pthread.h>

#include "core/datacenter/thread_priority.h"

namespace quarnel {

NotifierThread::NotifierThread(NotificationQueue& queue, const NotificationSink& sink) : queue_(queue), sink_(sink) {}

NotifierThread::~NotifierThread() { Stop(); }

void NotifierThread::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { Run(); });
}

void NotifierThread::Stop() {
  queue_.Close();
  if (thread_.joinable()) thread_.join();
}

void NotifierThread::Run() {
  LowerCurrentThreadPriority();
  pthread_setname_np(pthread_self(), "dc-notifier");
  Notification entry;
  while (queue_.WaitAndTake(entry)) {
    // The receiver is read now, not at posting time.
    if (auto receiver = sink_.Get()) receiver->OnNotification(entry);
  }
}

}  // namespace quarnel
