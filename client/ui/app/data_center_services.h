#pragma once
// The data center as the frame, the tab host and the login dialog see it.
// Converts the core's UTF-8 text to and from QString at this boundary.
#include "ui/frame/frame_data_center.h"
#include "ui/app/login_link.h"
#include "ui/frame/tab_host_data_center.h"

namespace quarnel {
class CDataCenter;
}

class DataCenterServices : public FrameDataCenter, public TabHostDataCenter, public LoginLink {
 public:
  explicit DataCenterServices(quarnel::CDataCenter& dataCenter) : dataCenter_(dataCenter) {}

  // The model itself, for the operator views.
  quarnel::CDataCenter& Core() const { return dataCenter_; }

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
  void Start(const QString& userName, const QString& password) override;
  bool IsLogin() const override;
  void Terminate() override;
  void SetLoggedIn(bool loggedIn) override;
  QString SavedUserName() const override;
  QString SavedPassword() const override;
  void SaveCredentials(const QString& userName, const QString& password) override;
  QString ServerAddressText() const override;

 private:
  quarnel::CDataCenter& dataCenter_;
};
