#include "core/api/client_core.h"

#include <utility>

namespace quarnel {

ClientCore::ClientCore(ClientCoreOptions options) : dataCenter_(std::make_unique<DataCenter>(std::move(options))) {}

ClientCore::~ClientCore() = default;

bool ClientCore::LinkAvailable() const { return dataCenter_->Binding().Available(); }

std::string ClientCore::LinkLoadError() const { return dataCenter_->Binding().LoadError(); }

bool ClientCore::StartSession(const std::string& userName, const std::string& password) {
  return dataCenter_->StartSession(userName, password);
}

bool ClientCore::SessionLoggedIn() const { return dataCenter_->LinkLoggedIn(); }

int ClientCore::LoginRefusal() const {
  const PelmarkBinding& binding = dataCenter_->Binding();
  return binding.Available() ? binding.Functions().LoginResult() : 0;
}

void ClientCore::EndSession() {
  if (dataCenter_->Binding().Available()) dataCenter_->Binding().Functions().Terminate();
}

void ClientCore::SetLoggedIn(bool loggedIn) { dataCenter_->SetLoggedIn(loggedIn); }

bool ClientCore::LoggedIn() const { return dataCenter_->LoggedIn(); }

bool ClientCore::IsBigUser() const {
  const PelmarkBinding& binding = dataCenter_->Binding();
  return binding.Available() && binding.Functions().IsBigUser() > 0;
}

const std::array<uint8_t, 4>& ClientCore::ServerAddress() const { return dataCenter_->ServerAddress(); }

ClientSettings ClientCore::Settings() const { return dataCenter_->Settings(); }

void ClientCore::UpdateSettings(const std::function<void(ClientSettings&)>& change) {
  dataCenter_->UpdateSettings(change);
}

DeviceSnapshotPtr ClientCore::Devices() const { return dataCenter_->DeviceSnapshot(); }

UserListPtr ClientCore::Users() const { return dataCenter_->UserAccounts(); }

LinkState ClientCore::Link() const { return dataCenter_->Link(); }

void ClientCore::StartDeviceQuery() {
  DataCenter* dc = dataCenter_.get();
  dc->Post([dc] { dc->RefreshDevices(1); });
}

void ClientCore::StartUserQuery() {
  DataCenter* dc = dataCenter_.get();
  dc->Post([dc] { dc->RefreshUsers(); });
}

void ClientCore::PeriodicRefresh() {
  DataCenter* dc = dataCenter_.get();
  dc->Post([dc] {
    // Alarms are raised and cleared on a current table only; the first
    // check that finds it current again scans it at once.
    const bool current = dc->CheckLink();
    const int refreshed = dc->RefreshDevices(0);
    if (!current)
      dc->SkipAlarmScan();
    else if (refreshed == 1)
      dc->CheckLowMaterial();
  });
}

RequestId ClientCore::SaveDevice(const DeviceSettingsDraft& draft) { return dataCenter_->SaveDevice(draft); }

RequestId ClientCore::SaveUser(const UserInfoDraft& draft, const std::string& previousName) {
  return dataCenter_->SaveUser(draft, previousName);
}

RequestId ClientCore::DeleteUser(const std::string& userName) { return dataCenter_->DeleteUser(userName); }

RequestId ClientCore::ChangePassword(const std::string& newPassword) {
  return dataCenter_->ChangePassword(newPassword);
}

RequestId ClientCore::QueryDispensing(const DispensingRequestRange& range) {
  return dataCenter_->QueryDispensing(range);
}

RequestId ClientCore::QueryWeightHistory(const WeightHistoryQuery& query) {
  return dataCenter_->QueryWeightHistory(query);
}

void ClientCore::ReportStatus(const std::string& text, int32_t kind) { dataCenter_->PostStatus(text, kind); }

void ClientCore::LogLine(const std::string& text) { dataCenter_->PostLogLine(text); }

std::vector<AlarmRecord> ClientCore::Alarms() const { return dataCenter_->Alarms(); }

int ClientCore::UnacknowledgedAlarms() const { return dataCenter_->UnacknowledgedAlarms(); }

std::vector<int64_t> ClientCore::AcknowledgedAmong(const std::vector<int64_t>& ids) const {
  return dataCenter_->AcknowledgedAmong(ids);
}

int ClientCore::AcknowledgeAlarms(const std::vector<int64_t>& ids) { return dataCenter_->AcknowledgeAlarms(ids); }

bool ClientCore::KeepsAlarms() const { return dataCenter_->KeepsAlarms(); }

void ClientCore::SetNotificationReceiver(std::shared_ptr<INotificationReceiver> receiver) {
  dataCenter_->SetNotificationReceiver(std::move(receiver));
}

void ClientCore::SetPasswordChangedPrompt(std::function<void(const std::string&)> prompt) {
  dataCenter_->SetPasswordChangedPrompt(std::move(prompt));
}

void ClientCore::StartThreads() { dataCenter_->StartThreads(); }

void ClientCore::Shutdown() { dataCenter_->Shutdown(); }

void ClientCore::RunPendingWork() { dataCenter_->RunPass(); }

void ClientCore::DeliverPendingNotifications() {
  for (const Notification& n : dataCenter_->TakePendingNotifications()) dataCenter_->Deliver(n);
}

}  // namespace quarnel
