#pragma once
// LoginDialog: the modal login before the main window exists. OK saves the
// credentials, starts the link and polls it every 100 ms for up to 3 s; the
// dialog stays painted meanwhile with its buttons disabled. A failed
// attempt shows "登录失败！请再次确认IP地址、用户名、密码" with the reason on a
// second line (also written to standard error), and the dialog stays open
// for another one. Cancel closes it with Rejected.
#include <QDialog>
#include <QTimer>
#include <functional>

#include "ui/app/login_attempt.h"

class QLineEdit;
class QPushButton;

namespace quarnel::ui {

class LoginLink;

class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  using FailureReporter = std::function<void(QWidget* parent, const QString& message)>;

  static QString FailureMessage() { return QStringLiteral("登录失败！请再次确认IP地址、用户名、密码"); }

  explicit LoginDialog(LoginLink& link, QWidget* parent = nullptr, FailureReporter reportFailure = {});

  QLineEdit* UserNameEdit() const { return userName_; }
  QLineEdit* PasswordEdit() const { return password_; }
  QLineEdit* ServerAddressEdit() const { return serverAddress_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  bool Waiting() const { return pollTimer_.isActive(); }
  int RoundsDone() const { return attempt_.RoundsDone(); }
  // Why the last attempt failed.
  const LoginFailure& LastFailure() const { return attempt_.Failure(); }

  // One polling round; the timer calls it every 100 ms while waiting.
  void PollRound();

 public slots:
  void reject() override;

 private:
  void OnOk();
  void SetWaiting(bool waiting);

  LoginAttempt attempt_;
  FailureReporter reportFailure_;
  QTimer pollTimer_;
  QLineEdit* userName_;
  QLineEdit* password_;
  QLineEdit* serverAddress_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
