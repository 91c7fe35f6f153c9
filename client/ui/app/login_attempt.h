#pragma once
// One login attempt: the credentials are saved, the link is started, and
// then it is asked up to 30 times, once per 100 ms round, whether the login
// completed. After the last round without success the attempt fails, with
// the reason read from the link before it is terminated. The caller drives
// the rounds (a timer in the dialog).
#include <QString>

#include "ui/app/login_failure.h"

namespace quarnel::ui {

class LoginLink;

class LoginAttempt {
 public:
  static constexpr int kRounds = 30;
  static constexpr int kRoundMs = 100;

  enum class Outcome { Waiting, Succeeded, Failed };

  explicit LoginAttempt(LoginLink& link) : link_(link) {}

  void Begin(const QString& userName, const QString& password);
  // One round, after its 100 ms wait.
  Outcome Round();
  int RoundsDone() const { return rounds_; }
  // Why the last attempt failed.
  const LoginFailure& Failure() const { return failure_; }

 private:
  LoginFailure Diagnose() const;

  LoginLink& link_;
  int rounds_ = 0;
  bool started_ = false;
  LoginFailure failure_;
};

}  // namespace quarnel::ui
