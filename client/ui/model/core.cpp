#include "ui/model/core.h"

#include <QMetaObject>

#include "core/datacenter/command_codes.h"

namespace quarnel::ui {

// Hands each notification from the notifier thread to the Core on the
// user-interface thread, without waiting. Once the Core is gone, nothing.
class Core::Receiver final : public quarnel::INotificationReceiver {
 public:
  explicit Receiver(Core* target) : target_(target) {}
  void OnNotification(const quarnel::Notification& notification) override {
    std::lock_guard<std::mutex> hold(lock_);
    if (!target_) return;
    Core* target = target_;
    QMetaObject::invokeMethod(target, [target, notification] { target->Deliver(notification); },
                              Qt::QueuedConnection);
  }
  void Detach() {
    std::lock_guard<std::mutex> hold(lock_);
    target_ = nullptr;
  }

 private:
  std::mutex lock_;
  Core* target_;
};

Core::Core(quarnel::ClientCore& core, QObject* parent)
    : QObject(parent), core_(core), receiver_(std::make_shared<Receiver>(this)) {
  qRegisterMetaType<quarnel::ui::StatusLine>();
  qRegisterMetaType<quarnel::RequestEnd>();
  qRegisterMetaType<quarnel::DeviceSnapshotPtr>();
  qRegisterMetaType<quarnel::UserListPtr>();
  qRegisterMetaType<quarnel::LinkState>();
  core_.SetNotificationReceiver(receiver_);
}

Core::~Core() {
  receiver_->Detach();
  core_.SetNotificationReceiver(nullptr);
}

Request* Core::Follow(quarnel::RequestId id) {
  auto* request = new Request(id, this);
  requests_[id] = request;
  return request;
}

Request* Core::SaveDevice(const quarnel::DeviceSettingsDraft& draft) { return Follow(core_.SaveDevice(draft)); }

Request* Core::SaveUser(const quarnel::UserInfoDraft& draft, const QString& previousName) {
  return Follow(core_.SaveUser(draft, previousName.toStdString()));
}

Request* Core::DeleteUser(const QString& userName) { return Follow(core_.DeleteUser(userName.toStdString())); }

Request* Core::ChangePassword(const QString& newPassword) {
  return Follow(core_.ChangePassword(newPassword.toStdString()));
}

Request* Core::QueryDispensing(const quarnel::DispensingRequestRange& range) {
  return Follow(core_.QueryDispensing(range));
}

Request* Core::QueryWeightHistory(const quarnel::WeightHistoryQuery& query) {
  const quarnel::RequestId id = core_.QueryWeightHistory(query);
  historyQueries_[id] = query;
  return Follow(id);
}

void Core::ReportStatus(const QString& text, int kind) { core_.ReportStatus(text.toStdString(), kind); }

void Core::Deliver(const quarnel::Notification& n) {
  switch (n.message) {
    case quarnel::NOTIFY_STATUS:
      emit statusLine(StatusLine{QString::fromStdString(n.statusText), n.statusKind, n.alarmId});
      return;
    case quarnel::NOTIFY_DEVICES:
    case quarnel::NOTIFY_DEVICE_INFO:
      if (n.devices) emit devicesChanged(n.devices);
      return;
    case quarnel::NOTIFY_USER_INFO:
      if (n.users) emit usersChanged(n.users);
      return;
    case quarnel::NOTIFY_DELETED_USER_UNKNOWN:
      emit deletedUserUnknown();
      return;
    case quarnel::NOTIFY_DEVICE_INFO_SET:
      emit deviceSaved();
      return;
    case quarnel::NOTIFY_USER_INFO_SET:
      emit userSaved();
      return;
    case quarnel::NOTIFY_PASSWORD_SET:
      emit passwordChanged();
      return;
    case quarnel::NOTIFY_ALARMS:
      emit alarmsChanged();
      return;
    case quarnel::NOTIFY_LINK:
      emit linkChanged(n.link);
      return;
    case quarnel::NOTIFY_REQUEST_END: {
      if (!n.end) return;
      if (const auto asked = historyQueries_.find(n.end->id); asked != historyQueries_.end()) {
        if (n.end->Answered() && n.end->history) lastHistory_ = HeldHistory{asked->second, *n.end->history, true};
        historyQueries_.erase(asked);
      }
      const auto found = requests_.find(n.end->id);
      if (found == requests_.end()) return;
      Request* request = found->second;
      requests_.erase(found);
      emit request->ended(*n.end);
      request->deleteLater();
      return;
    }
  }
}

}  // namespace quarnel::ui
