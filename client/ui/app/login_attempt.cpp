/*
 * Runs a login attempt against a LoginLink. Begin saves the credentials and starts the link, each
 * Round checks whether the login completed, and the last unsuccessful round records a diagnosis
 * before terminating the link.
 */
#include "ui/app/login_attempt.h"

#include "ui/app/login_link.h"

namespace quarnel::ui {

namespace {

// LoginResult of a refused user name or password.
constexpr int kCredentialsRefusedResult = 3;

}  // namespace

void LoginAttempt::Begin(const QString& userName, const QString& password) {
  rounds_ = 0;
  started_ = false;
  // Saved whether or not this attempt succeeds.
  link_.SaveCredentials(userName, password);
  if (link_.Bound()) started_ = link_.Start(userName, password);
}

LoginAttempt::Outcome LoginAttempt::Round() {
  ++rounds_;
  if (link_.Bound() && link_.IsLogin()) {
    link_.SetLoggedIn(true);
    return Outcome::Succeeded;
  }
  // Rounds count from 1, so with kRounds at 30, calls 1 to 29 return Waiting and the 30th
  // unsuccessful call fails.
  if (rounds_ < kRounds) return Outcome::Waiting;
  failure_ = Diagnose();  // before Terminate, which clears the login result
  link_.SetLoggedIn(false);
  if (link_.Bound()) link_.Terminate();
  return Outcome::Failed;
}

LoginFailure LoginAttempt::Diagnose() const {
  using Kind = LoginFailure::Kind;
  LoginFailure failure;
  failure.server = link_.ServerEndpointText();
  // The checks go from the most basic cause to the link's own answer, and the first one that
  // matches names the failure.
  if (!link_.Bound()) {
    failure.kind = Kind::kLibraryMissing;
    failure.detail = link_.LoadError();
  } else if (!link_.ServerConfigured()) {
    failure.kind = Kind::kNoServer;
    failure.detail = link_.SettingsPath();
  } else if (!started_) {
    failure.kind = Kind::kStartRefused;
  } else if (const int result = link_.LoginResult(); result == kCredentialsRefusedResult) {
    failure.kind = Kind::kCredentialsRefused;
  } else if (result != 0) {
    failure.kind = Kind::kRefused;
    failure.code = result;
  } else {
    failure.kind = Kind::kNoAnswer;
  }
  return failure;
}

}  // namespace quarnel::ui
