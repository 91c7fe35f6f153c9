/*
 * Builds the change-password dialog and handles its 确定 button. The constructor lays out the login
 * pictures, three password edits named by their control numbers, and the two buttons; Edit later
 * finds an edit by that name. Confirm checks the input with PasswordChangeRefusal. It either tells
 * the refusal and leaves the dialog open, or records the new password as pending, sends the
 * set-password command and closes.
 */
#include "ui/views/user_list/password_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datacenter/data_center.h"
#include "core/datacenter/text_requests.h"
#include "protocol/app_command_codes.h"
#include "ui/resources/login_pictures.h"
#include "ui/views/user_list/password_rules.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

// The pictures are the login dialog's, in the same dialog units.
const DialogUnits kUnits(6, 13);

// Fixing the label to the pixmap's size keeps the layout from stretching or shrinking the picture.
QLabel* Picture(const QPixmap& pixmap) {
  auto* label = new QLabel;
  label->setPixmap(pixmap);
  label->setFixedSize(pixmap.size());
  return label;
}

}  // namespace

PasswordDialog::PasswordDialog(quarnel::DataCenter& dataCenter, OperatorPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      dataCenter_(dataCenter),
      prompts_(prompts),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("400"));
  setWindowTitle(QStringLiteral("更换密码"));
  const QSize banner(kUnits.X(267), kUnits.Y(37));
  const QSize scene(kUnits.X(267), kUnits.Y(62));

  auto* edits = new QGridLayout;
  const QString labels[] = {QStringLiteral("原密码"), QStringLiteral("新密码"), QStringLiteral("新密码")};
  const Control ids[] = {kOldPassword, kNewPassword, kNewPasswordAgain};
  for (int i = 0; i < 3; ++i) {
    edits->addWidget(new QLabel(labels[i]), i, 0);
    // Each edit's object name is its control number as text, which is the key Edit searches for.
    edits->addWidget(MakePasswordEdit(this, QString::number(ids[i])), i, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  ok_->setDefault(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kUnits.Y(7));
  column->setSpacing(0);
  column->addWidget(Picture(DrawLoginBanner(banner, QStringLiteral("Sandrel客户端"))));
  column->addWidget(Picture(DrawLoginScene(scene)));
  column->addSpacing(kUnits.Y(6));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(kUnits.X(40), 0, kUnits.X(40), 0);
  body->addLayout(edits);
  body->addSpacing(kUnits.Y(6));
  body->addLayout(buttons);
  column->addLayout(body);

  connect(ok_, &QPushButton::clicked, this, &PasswordDialog::Confirm);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// This returns null if no child has that name, so the edits must keep the names set in the
// constructor.
QLineEdit* PasswordDialog::Edit(Control id) const { return findChild<QLineEdit*>(QString::number(id)); }

void PasswordDialog::Confirm() {
  const QString newPassword = Edit(kNewPassword)->text();
  // The old password is compared with the password in the data center's settings.
  const QString refusal = PasswordChangeRefusal(Edit(kOldPassword)->text(),
                                                QString::fromStdString(dataCenter_.Settings().password), newPassword,
                                                Edit(kNewPasswordAgain)->text());
  if (!refusal.isEmpty()) {
    prompts_.Tell(this, refusal);
    return;
  }
  const std::string password = newPassword.toStdString();
  const auto request = quarnel::SetPasswordRequest(password);
  // The new password goes into the model state as pending before the command is sent, so it is
  // already there when any answer to the command comes back.
  dataCenter_.Update([&password](quarnel::ModelState& m) { m.pendingPassword = password; });
  dataCenter_.SendCommand(pelmark::CMD_SET_PASSWORD, request.data(), static_cast<int>(request.size()));
  // The dialog closes right after sending. The server's outcome reaches the user later through the
  // password-changed prompt, not through this dialog.
  accept();
}

}  // namespace quarnel::ui
