/*
 * Puts the login dialog's link interface onto the client core, with each method making one core
 * call or one text conversion. Text crosses as UTF-8 std::string, except the library's load error,
 * which is read in the local 8-bit encoding.
 */
#include "ui/app/core_login_link.h"

#include "core/api/client_core.h"
#include "core/settings/leading_integer.h"

namespace quarnel::ui {

bool CoreLoginLink::Bound() const { return core_.LinkAvailable(); }

QString CoreLoginLink::LoadError() const { return QString::fromLocal8Bit(core_.LinkLoadError()); }

bool CoreLoginLink::Start(const QString& userName, const QString& password) {
  return core_.StartSession(userName.toStdString(), password.toStdString());
}

bool CoreLoginLink::IsLogin() const { return core_.SessionLoggedIn(); }

int CoreLoginLink::LoginResult() const { return core_.LoginRefusal(); }

void CoreLoginLink::Terminate() { core_.EndSession(); }

void CoreLoginLink::SetLoggedIn(bool loggedIn) { core_.SetLoggedIn(loggedIn); }

QString CoreLoginLink::SavedUserName() const { return QString::fromStdString(core_.Settings().user); }

QString CoreLoginLink::SavedPassword() const { return QString::fromStdString(core_.Settings().password); }

// The strings are converted before the update, so the callback only copies them into the settings.
void CoreLoginLink::SaveCredentials(const QString& userName, const QString& password) {
  const std::string user = userName.toStdString();
  const std::string pass = password.toStdString();
  core_.UpdateSettings([&](quarnel::ClientSettings& settings) {
    settings.user = user;
    settings.password = pass;
  });
}

QString CoreLoginLink::ServerAddressText() const {
  const auto& bytes = core_.ServerAddress();
  // Formats the first four address bytes in dotted form; each arg call fills the lowest
  // placeholder still open, %1 through %4 in turn.
  return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

QString CoreLoginLink::ServerEndpointText() const {
  return ServerAddressText() + QLatin1Char(':') + QString::number(quarnel::ParseLeadingInteger(core_.Settings().port));
}

bool CoreLoginLink::ServerConfigured() const {
  const auto& bytes = core_.ServerAddress();
  const bool address = bytes[0] != 0 || bytes[1] != 0 || bytes[2] != 0 || bytes[3] != 0;
  // The server counts as configured only when at least one address byte is non-zero and the parsed
  // port lies between 1 and 65535; an all-zero address or an out-of-range port gives false.
  const int port = quarnel::ParseLeadingInteger(core_.Settings().port);
  return address && port >= 1 && port <= 65535;
}

}  // namespace quarnel::ui
