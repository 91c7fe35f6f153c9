#include "core/datacenter/notifier_thread.h"

#include <pthread.h>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/thread_priority.h"

namespace quarnel {

NotifierThread::NotifierThread(NotificationQueue& queue, const NotificationSink& sink, StatusLog* log)
    : queue_(queue), sink_(sink), log_(log) {}

NotifierThread::~NotifierThread() { Stop(); }

void NotifierThread::Start() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { Run(); });
}

void NotifierThread::Stop() {
  const std::vector<Notification> left = queue_.Close();
  if (thread_.joinable()) thread_.join();
  // The thread has ended: this caller is now the log's one writer.
  for (const Notification& entry : left) Log(entry);
}

void NotifierThread::Log(const Notification& entry) {
  if (!log_) return;
  if (entry.message == NOTIFY_STATUS)
    log_->Write(StatusKindWord(entry.statusKind, entry.alarmId != 0), entry.statusText);
  else if (entry.message == NOTIFY_LOG_LINE)
    log_->Write(kLogOnlyKind, entry.statusText);
}

void NotifierThread::Run() {
  LowerCurrentThreadPriority();
  pthread_setname_np(pthread_self(), "dc-notifier");
  Notification entry;
  while (queue_.WaitAndTake(entry)) {
    // The receiver is read now, not at posting time.
    const std::shared_ptr<INotificationReceiver> receiver = sink_.Get();
    Log(entry);
    if (receiver && entry.message != NOTIFY_LOG_LINE) receiver->OnNotification(entry);
  }
}

}  // namespace quarnel
