/*
 * Adapts the core data center to the interfaces the main frame, the tab host and the login dialog
 * call, forwarding each request and converting between QString and std::string at this boundary.
 * Tank numbers are decoded from each device's fixed-width GBK field. The map search text and the
 * located device are written into the model through the data center's Update callbacks. Login
 * calls that need the binding first check that it is available. Saved credentials and the server
 * endpoint are read from the data center's settings, and the port text is converted with
 * ParseLeadingInteger.
 */
#include "ui/app/data_center_services.h"

#include "protocol/gbk_text.h"
#include "core/datacenter/data_center.h"
#include "core/settings/leading_integer.h"

namespace quarnel::ui {

using quarnel::DataCenter;
using quarnel::ModelState;
using quarnel::PaneRegistry;

int DataCenterServices::RefreshDevices(int reset) { return dataCenter_.RefreshDevices(reset); }

int DataCenterServices::RefreshUsers() { return dataCenter_.RefreshUsers(); }

void DataCenterServices::CheckLowMaterial() { dataCenter_.CheckLowMaterial(); }

void DataCenterServices::Shutdown() { dataCenter_.Shutdown(); }

// Each device adds one entry in device order, decoded lossily from its tank-number field of
// kTankNoWidth bytes, so entry i belongs to Devices()[i].
QStringList DataCenterServices::DeviceTankNumbers() const {
  QStringList tankNumbers;
  for (const quarnel::GprsBaseInfo& device : dataCenter_.Devices())
    tankNumbers << QString::fromStdString(
        pelmark::ReadGbkFieldLossy(device.TankNoField(), quarnel::GprsBaseInfo::kTankNoWidth));
  return tankNumbers;
}

void DataCenterServices::SetMapSearchText(const QString& text) {
  dataCenter_.Update([&text](ModelState& model) { model.mapSearchText = text.toStdString(); });
}

void DataCenterServices::LocateTank(const QString& tankNo) {
  quarnel::DeviceRecord located;
  // With no store, located keeps its default value, and that default record is still written into
  // the model in place of any earlier located device.
  if (auto store = dataCenter_.Store()) located = store->FindDeviceByTank(tankNo.toStdString());
  dataCenter_.Update([&located](ModelState& model) { model.locatedDevice = located; });
}

void DataCenterServices::PostNotification(int message) { dataCenter_.PostNotification(message); }

void DataCenterServices::MiddlePaneChanged() {
  dataCenter_.Panes().SetCurrentPaneId(PaneRegistry::kMiddlePaneId);
}

bool DataCenterServices::Bound() const { return dataCenter_.Binding().Available(); }

QString DataCenterServices::LoadError() const {
  return QString::fromLocal8Bit(dataCenter_.Binding().LoadError());
}

bool DataCenterServices::Start(const QString& userName, const QString& password) {
  return dataCenter_.StartSession(userName.toStdString(), password.toStdString());
}

bool DataCenterServices::IsLogin() const { return dataCenter_.LinkLoggedIn(); }

int DataCenterServices::LoginResult() const {
  const quarnel::PelmarkBinding& binding = dataCenter_.Binding();
  // Without an available binding there is no login result to ask for, so 0 is returned.
  return binding.Available() ? binding.Functions().LoginResult() : 0;
}

void DataCenterServices::Terminate() {
  if (dataCenter_.Binding().Available()) dataCenter_.Binding().Functions().Terminate();
}

void DataCenterServices::SetLoggedIn(bool loggedIn) { dataCenter_.SetLoggedIn(loggedIn); }

QString DataCenterServices::SavedUserName() const { return QString::fromStdString(dataCenter_.Settings().user); }

QString DataCenterServices::SavedPassword() const { return QString::fromStdString(dataCenter_.Settings().password); }

void DataCenterServices::SaveCredentials(const QString& userName, const QString& password) {
  // The whole settings object is copied, only the two credential fields are changed, and it is
  // written back, so the port and every other setting keep their values.
  quarnel::ClientSettings settings = dataCenter_.Settings();
  settings.user = userName.toStdString();
  settings.password = password.toStdString();
  dataCenter_.SetSettings(settings);
}

QString DataCenterServices::ServerAddressText() const {
  const auto& bytes = dataCenter_.ServerAddress();
  // Dotted form, with one field per address byte in order.
  return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

QString DataCenterServices::ServerEndpointText() const {
  // The port is converted with the same ParseLeadingInteger that ServerConfigured checks against,
  // so the shown endpoint and that check agree.
  return ServerAddressText() + QLatin1Char(':') + QString::number(quarnel::ParseLeadingInteger(dataCenter_.Settings().port));
}

bool DataCenterServices::ServerConfigured() const {
  const auto& bytes = dataCenter_.ServerAddress();
  // An all-zero address counts as not configured; a single non-zero byte is enough.
  const bool address = bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 0 || bytes[3] != 0;
  const int port = quarnel::ParseLeadingInteger(dataCenter_.Settings().port);
  // The port must lie in 1..65535, so a port that parses to 0 or to 70000 fails even when the
  // address is set.
  return address && port >= 1 && port <= 65535;
}

}  // namespace quarnel::ui
