// Notifications, the two threads of the data center and its shutdown.
#include <cstdio>
#include <utility>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"

namespace quarnel {

void DataCenter::PostNotification(int32_t message) {
  Notification entry;
  entry.message = message;
  queue_.Post(std::move(entry));
}

void DataCenter::PostStatus(std::string text, int32_t kind) { PostStatusLine(std::move(text), kind, 0); }

void DataCenter::PostLogLine(std::string text) {
  Notification entry;
  entry.message = NOTIFY_LOG_LINE;
  entry.statusText = std::move(text);
  queue_.Post(std::move(entry));
}

void DataCenter::PostStatusLine(std::string text, int32_t kind, int64_t alarmId) {
  Notification entry;
  entry.message = NOTIFY_STATUS;
  entry.statusText = std::move(text);
  entry.statusKind = kind;
  entry.alarmId = alarmId;
  queue_.Post(std::move(entry));
}

void DataCenter::PostEnd(RequestEnd end) {
  Notification entry;
  entry.message = NOTIFY_REQUEST_END;
  entry.end = std::move(end);
  queue_.Post(std::move(entry));
}

void DataCenter::SetPasswordChangedPrompt(std::function<void(const std::string&)> prompt) {
  std::lock_guard<std::mutex> hold(modelLock_);
  passwordPrompt_ = std::move(prompt);
}

void DataCenter::StartThreads() {
  notifier_.Start();
  worker_.Start();
}

void DataCenter::StopThreads() {
  // The worker first: it may still post entries while it finishes a pass.
  worker_.Stop();
  sink_.CancelDelivery();
  notifier_.Stop();
}

void DataCenter::Shutdown() {
  std::call_once(shutdownOnce_, [this] {
    worker_.Stop();
    if (!WriteSettings(Settings(), options_.settingsLocation))
      std::fprintf(stderr, "Quarnel: the settings could not be saved to %s\n",
                   options_.settingsLocation.iniPath.c_str());
    WritePendingAlarms();  // the worker has stopped: what it left
    StopThreads();
  });
}

}  // namespace quarnel
