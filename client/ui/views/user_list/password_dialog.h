#pragma once
// PasswordDialog, "更换密码": the logged-in user's new password. "确定"
// checks the old password against the one the program logged in with and
// the new one against its repetition, then asks the core to change it and
// closes; the core adopts the new password when the server confirms it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quarnel::ui {

class Core;
class OperatorPrompts;

class PasswordDialog : public QDialog {
  Q_OBJECT
 public:
  PasswordDialog(Core& core, OperatorPrompts& prompts, QWidget* parent = nullptr);

  QLineEdit* OldPasswordEdit() const { return oldPassword_; }
  QLineEdit* NewPasswordEdit() const { return newPassword_; }
  QLineEdit* NewPasswordAgainEdit() const { return newPasswordAgain_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void Confirm();

  Core& core_;
  OperatorPrompts& prompts_;
  QLineEdit* oldPassword_;
  QLineEdit* newPassword_;
  QLineEdit* newPasswordAgain_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
