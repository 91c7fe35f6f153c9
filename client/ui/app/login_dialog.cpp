#include "ui/app/login_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "ui/widgets/dialog_units.h"
#include "ui/app/login_link.h"
#include "ui/resources/login_pictures.h"

namespace quarnel::ui {

namespace {

// Dialog units of the 8-point dialog font at 96 dpi.
const DialogUnits kUnits(6, 13);

void ShowFailureBox(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QStringLiteral("Sandrel客户端"), message, QMessageBox::Ok);
}

QLabel* Picture(QWidget* parent, const QRect& geometry, const QPixmap& pixmap) {
  auto* label = new QLabel(parent);
  label->setGeometry(geometry);
  label->setPixmap(pixmap);
  return label;
}

}  // namespace

LoginDialog::LoginDialog(LoginLink& link, QWidget* parent, FailureReporter reportFailure)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      attempt_(link),
      reportFailure_(reportFailure ? std::move(reportFailure) : FailureReporter(&ShowFailureBox)),
      userName_(new QLineEdit(link.SavedUserName(), this)),
      password_(new QLineEdit(link.SavedPassword(), this)),
      serverAddress_(new QLineEdit(link.ServerAddressText(), this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
  setWindowTitle(QStringLiteral("Sandrel客户端"));
  setFixedSize(kUnits.X(267), kUnits.Y(170));
  // A thin border around the frameless pop-up.
  setStyleSheet(QStringLiteral("quarnel--ui--LoginDialog { border: 1px solid palette(shadow); }"));

  const QRect banner = kUnits.Rect(0, 0, 267, 37);
  const QRect scene = kUnits.Rect(0, 37, 267, 62);
  Picture(this, banner, DrawLoginBanner(banner.size(), QStringLiteral("Sandrel客户端")));
  Picture(this, scene, DrawLoginScene(scene.size()));

  (new QLabel(QStringLiteral("用户名"), this))->setGeometry(kUnits.Rect(56, 105, 28, 12));
  userName_->setGeometry(kUnits.Rect(84, 106, 120, 12));
  (new QLabel(QStringLiteral("密    码"), this))->setGeometry(kUnits.Rect(56, 124, 28, 12));
  password_->setGeometry(kUnits.Rect(84, 125, 120, 12));
  password_->setEchoMode(QLineEdit::Password);

  // The server comes from the settings file and cannot be changed here.
  auto* serverLabel = new QLabel(QStringLiteral("服务器"), this);
  serverLabel->setGeometry(kUnits.Rect(56, 109, 25, 8));
  serverLabel->hide();
  serverAddress_->setGeometry(kUnits.Rect(140, 109, 120, 12));
  serverAddress_->setReadOnly(true);
  serverAddress_->hide();

  ok_->setGeometry(kUnits.Rect(47, 144, 82, 19));
  ok_->setDefault(true);
  cancel_->setGeometry(kUnits.Rect(133, 144, 82, 19));

  // Never early: thirty rounds are never less than the full three seconds.
  pollTimer_.setTimerType(Qt::PreciseTimer);
  pollTimer_.setInterval(LoginAttempt::kRoundMs);
  connect(&pollTimer_, &QTimer::timeout, this, &LoginDialog::PollRound);
  connect(ok_, &QPushButton::clicked, this, &LoginDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &LoginDialog::reject);
}

void LoginDialog::SetWaiting(bool waiting) {
  ok_->setEnabled(!waiting);
  cancel_->setEnabled(!waiting);
  userName_->setEnabled(!waiting);
  password_->setEnabled(!waiting);
  if (waiting) {
    pollTimer_.start();
  } else {
    pollTimer_.stop();
  }
}

void LoginDialog::OnOk() {
  if (Waiting()) return;
  attempt_.Begin(userName_->text(), password_->text());
  SetWaiting(true);
}

void LoginDialog::PollRound() {
  if (!Waiting()) return;
  switch (attempt_.Round()) {
    case LoginAttempt::Outcome::Waiting:
      return;
    case LoginAttempt::Outcome::Succeeded:
      SetWaiting(false);
      accept();
      return;
    case LoginAttempt::Outcome::Failed: {
      SetWaiting(false);
      const LoginFailure& failure = attempt_.Failure();
      std::fprintf(stderr, "Quarnel: login failed: %s\n", LoginFailureLogLine(failure).toLocal8Bit().constData());
      std::fflush(stderr);
      reportFailure_(this, FailureMessage() + QLatin1Char('\n') + LoginFailureReason(failure));
      return;
    }
  }
}

void LoginDialog::reject() {
  // Escape during a login attempt does not abandon it half way.
  if (Waiting()) return;
  QDialog::reject();
}

}  // namespace quarnel::ui
