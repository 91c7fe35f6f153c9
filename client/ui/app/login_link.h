#pragma once
// What the login dialog asks of the data center and its server link.
#include <QString>

namespace quarnel::ui {

class LoginLink {
 public:
  virtual ~LoginLink() = default;
  // The server-link library is loaded with every entry point.
  virtual bool Bound() const = 0;
  // Why it is not: the loader's message or the missing entry points.
  virtual QString LoadError() const = 0;
  // The library's Start with these credentials and the configured server;
  // true when the library started the session.
  virtual bool Start(const QString& userName, const QString& password) = 0;
  // The library reports a completed login.
  virtual bool IsLogin() const = 0;
  // The library's LoginResult: 0 accepted or pending, 3 user name or
  // password refused, otherwise the server's refusal code.
  virtual int LoginResult() const = 0;
  virtual void Terminate() = 0;
  virtual void SetLoggedIn(bool loggedIn) = 0;

  // The user name and password of the settings, written at the next normal exit.
  virtual QString SavedUserName() const = 0;
  virtual QString SavedPassword() const = 0;
  virtual void SaveCredentials(const QString& userName, const QString& password) = 0;
  // The configured server as dotted text, first octet first.
  virtual QString ServerAddressText() const = 0;
  // The configured server as "IP:port".
  virtual QString ServerEndpointText() const = 0;
  // The settings name a server address other than 0.0.0.0 and a port of 1 to 65535.
  virtual bool ServerConfigured() const = 0;
  // The settings file, named where the server must be set.
  virtual QString SettingsPath() const = 0;
};

}  // namespace quarnel::ui
