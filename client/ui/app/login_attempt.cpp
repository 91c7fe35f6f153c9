#include "ui/app/login_attempt.h"

#include "ui/app/login_link.h"

void LoginAttempt::Begin(const QString& userName, const QString& password) {
  rounds_ = 0;
  // Saved whether or not this attempt succeeds.
  link_.SaveCredentials(userName, password);
  if (link_.Bound()) link_.Start(userName, password);
}

LoginAttempt::Outcome LoginAttempt::Round() {
  ++rounds_;
  if (link_.Bound() && link_.IsLogin()) {
    link_.SetLoggedIn(true);
    return Outcome::Succeeded;
  }
  if (rounds_ < kRounds) return Outcome::Waiting;
  link_.SetLoggedIn(false);
  if (link_.Bound()) link_.Terminate();
  return Outcome::Failed;
}
