#pragma once
// The data center as the frame, the tab host and the login dialog see it.
// Converts the core's UTF-8 text to and from QString at this boundary.
#include <QString>
#include <utility>

#include "ui/frame/frame_data_center.h"
#include "ui/app/login_link.h"
#include "ui/frame/view_strip_data_center.h"

namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class DataCenterServices : public FrameDataCenter, public ViewStripDataCenter, public LoginLink {
 public:
  // settingsPath: the config.ini the data center reads, named in login failures.
  explicit DataCenterServices(quarnel::DataCenter& dataCenter,
                              QString settingsPath = QStringLiteral("config.ini"))
      : dataCenter_(dataCenter), settingsPath_(std::move(settingsPath)) {}

  // The model itself, for the operator views.
  quarnel::DataCenter& Core() const { return dataCenter_; }

  // Main frame.
  int RefreshDevices(int reset) override;
  int RefreshUsers() override;
  void CheckLowMaterial() override;
  void Shutdown() override;

  // Tab host.
  QStringList DeviceTankNumbers() const override;
  void SetMapSearchText(const QString& text) override;
  void LocateTank(const QString& tankNo) override;
  void PostNotification(int message) override;
  void MiddlePaneChanged() override;

  // Login dialog.
  bool Bound() const override;
  QString LoadError() const override;
  bool Start(const QString& userName, const QString& password) override;
  bool IsLogin() const override;
  int LoginResult() const override;
  void Terminate() override;
  void SetLoggedIn(bool loggedIn) override;
  QString SavedUserName() const override;
  QString SavedPassword() const override;
  void SaveCredentials(const QString& userName, const QString& password) override;
  QString ServerAddressText() const override;
  QString ServerEndpointText() const override;
  bool ServerConfigured() const override;
  QString SettingsPath() const override { return settingsPath_; }

 private:
  quarnel::DataCenter& dataCenter_;
  QString settingsPath_;
};

}  // namespace quarnel::ui
