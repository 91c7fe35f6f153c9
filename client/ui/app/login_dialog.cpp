/*
 * Shows a frameless login dialog filled in with the saved credentials. On OK it drives a
 * LoginAttempt with a 100 ms timer until the attempt succeeds or fails. While the attempt runs,
 * the fields and buttons are disabled and rejection is ignored. Success accepts the dialog.
 * Failure writes a log line to stderr and passes the message to the failure reporter, which
 * defaults to a warning box.
 */
#include "ui/app/login_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "ui/widgets/dialog_units.h"
#include "ui/app/login_link.h"
#include "ui/resources/login_pictures.h"

namespace quarnel::ui {

namespace {

// The pictures are drawn at the size of the login template in dialog units
// of its 8-point font at 96 dpi; the controls below them are laid out.
const DialogUnits kUnits(6, 13);

void ShowFailureBox(QWidget* parent, const QString& message) {
  QMessageBox::warning(parent, QStringLiteral("Sandrel客户端"), message, QMessageBox::Ok);
}

QLabel* Picture(const QPixmap& pixmap) {
  auto* label = new QLabel;
  label->setPixmap(pixmap);
  // The label is fixed to the pixmap's size, so the layout neither stretches nor shrinks the drawn
  // picture.
  label->setFixedSize(pixmap.size());
  return label;
}

}  // namespace

// An empty reporter is replaced by the warning box, so reportFailure_ can always be called.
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
  // A thin border around the frameless pop-up.
  setStyleSheet(QStringLiteral("quarnel--ui--LoginDialog { border: 1px solid palette(shadow); }"));

  // The picture sizes are converted from template dialog units through kUnits, so the drawings
  // match the template's pixels.
  const QSize banner = kUnits.Rect(0, 0, 267, 37).size();
  const QSize scene = kUnits.Rect(0, 0, 267, 62).size();
  password_->setEchoMode(QLineEdit::Password);
  // The server comes from the settings file and cannot be changed here.
  serverAddress_->setReadOnly(true);
  // Hidden; it only holds the configured address text.
  serverAddress_->hide();
  ok_->setDefault(true);

  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fields->addRow(QStringLiteral("用户名"), userName_);
  fields->addRow(QStringLiteral("密    码"), password_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  for (QPushButton* button : {ok_, cancel_}) button->setMinimumWidth(kUnits.X(82));

  auto* body = new QVBoxLayout;
  body->setContentsMargins(kUnits.X(50), kUnits.Y(6), kUnits.X(50), kUnits.Y(6));
  body->setSpacing(kUnits.Y(6));
  body->addLayout(fields);
  body->addLayout(buttons);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  column->addWidget(Picture(DrawLoginBanner(banner, QStringLiteral("Sandrel客户端"))));
  column->addWidget(Picture(DrawLoginScene(scene)));
  column->addLayout(body);
  // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
  column->setSizeConstraint(QLayout::SetFixedSize);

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
    // Starting the timer is what begins polling, so OnOk calls this only after Begin.
    pollTimer_.start();
  } else {
    pollTimer_.stop();
  }
}

void LoginDialog::OnOk() {
  // A second OK while an attempt is running is ignored.
  if (Waiting()) return;
  attempt_.Begin(userName_->text(), password_->text());
  SetWaiting(true);
}

void LoginDialog::PollRound() {
  // A timeout that arrives after waiting has ended is dropped.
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
      // The stderr line and the shown message both come from the same diagnosis.
      std::fprintf(stderr, "Quarnel: login failed: %s\n", LoginFailureLogLine(failure).toLocal8Bit().constData());
      std::fflush(stderr);
      // The reason from the diagnosis goes on a second line under the dialog's failure text.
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
