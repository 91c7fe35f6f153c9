#include "core/datacenter/notifier_thread.h"

#include <pthread.h>

#include "core/datacenter/thread_priority.h"

namespace quarnel {

NotifierThread::NotifierThread(NotificationQueue& queue, const PaneRegistry& panes)
    : queue_(queue), panes_(panes) {}

NotifierThread::~NotifierThread() { Stop(); }

void NotifierThread::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { Run(); });
}

void NotifierThread::Stop() {
  queue_.Close();
  if (thread_.joinable()) thread_.join();
}

void NotifierThread::Deliver(const Notification& entry, const PaneRegistry& panes) {
  // Ids and receivers are read now, not at posting time.
  if (auto status = panes.Find(panes.StatusPaneId())) status->OnNotification(entry);
  if (auto current = panes.Find(panes.CurrentPaneId())) current->OnNotification(entry);
}

void NotifierThread::Run() {
  LowerCurrentThreadPriority();
  pthread_setname_np(pthread_self(), "dc-notifier");
  Notification entry;
  while (queue_.WaitAndTake(entry)) Deliver(entry, panes_);
}

}  // namespace quarnel
