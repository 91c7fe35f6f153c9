#pragma once
// PasswordDialog, "更换密码": the logged-in user's new password. "确定"
// checks the old password against the one the program logged in with and
// the new one against its repetition, then sends 0x2008 and closes; the data
// center adopts the new password when the server confirms it.
#include <QDialog>

class QLineEdit;
class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class OperatorPrompts;

class PasswordDialog : public QDialog {
  Q_OBJECT
 public:
  // Control ids of dialog 400.
  enum Control { kOldPassword = 1009, kNewPassword = 1011, kNewPasswordAgain = 1012 };

  PasswordDialog(quarnel::DataCenter& dataCenter, OperatorPrompts& prompts, QWidget* parent = nullptr);

  QLineEdit* Edit(Control id) const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void Confirm();

  quarnel::DataCenter& dataCenter_;
  OperatorPrompts& prompts_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
