#pragma once
// The login dialog's link over the client core. Converts the core's UTF-8
// text to and from QString at this boundary.
#include <QString>
#include <utility>

#include "ui/app/login_link.h"

namespace quarnel {
class ClientCore;
}

namespace quarnel::ui {

class CoreLoginLink : public LoginLink {
 public:
  // settingsPath: the config.ini the core reads, named in login failures.
  explicit CoreLoginLink(quarnel::ClientCore& core, QString settingsPath = QStringLiteral("config.ini"))
      : core_(core), settingsPath_(std::move(settingsPath)) {}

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
  quarnel::ClientCore& core_;
  QString settingsPath_;
};

}  // namespace quarnel::ui
