#pragma once
// UserEditDialog, "用户管理": adds a sub-user or changes one: name, password
// (twice), company, contact person, phone and the devices assigned to the
// user, moved between the user's list and the list of devices that can be
// added. "确定" saves the user through the core and closes; the core asks
// the server for the saved user again and replaces its row in the user
// list. "取消" saves nothing.
#include <QDialog>

#include "core/datacenter/user_account.h"
#include "ui/views/user_list/user_devices.h"

class QLineEdit;
class QPushButton;

namespace quarnel::ui {

class Core;
class OperatorPrompts;
class TransferLists;

class UserEditDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Add, Modify };
  static constexpr double kListFontFactor = 1.2;

  static QString TooManyDevicesText() { return QStringLiteral("每个用户最多分配80台设备！"); }

  // user: the account being changed (ignored when adding). The device lists
  // come from every account of its name in the core's user list and from
  // the core's device snapshot.
  UserEditDialog(Mode mode, const quarnel::UserAccount& user, Core& core, OperatorPrompts& prompts,
                 QWidget* parent = nullptr);

  QLineEdit* UserNameEdit() const { return userName_; }
  QLineEdit* PasswordEdit() const { return password_; }
  QLineEdit* PasswordAgainEdit() const { return passwordAgain_; }
  QLineEdit* CompanyNameEdit() const { return companyName_; }
  QLineEdit* ContactPersonEdit() const { return contactPerson_; }
  QLineEdit* ContactPhoneEdit() const { return contactPhone_; }
  // "删除设备 ==>" and "<== 分配设备".
  QPushButton* RemoveButton() const;
  QPushButton* AssignButton() const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  TransferLists& Lists() const { return *lists_; }
  UserEditTexts Texts() const;

 private:
  void Confirm();

  Core& core_;
  OperatorPrompts& prompts_;
  QString previousName_;  // empty when adding
  QLineEdit* userName_;
  QLineEdit* password_;
  QLineEdit* passwordAgain_;
  QLineEdit* companyName_;
  QLineEdit* contactPerson_;
  QLineEdit* contactPhone_;
  TransferLists* lists_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
