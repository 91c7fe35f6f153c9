#pragma once
// UserEditDialog, "用户管理": adds a sub-user or changes one: name, password
// (twice), company, contact person, phone and the devices assigned to the
// user, moved between the user's list and the list of devices that can be
// added. "确定" sends the 832-byte 0x2007 request and closes; the list is
// refilled when the server has answered. "取消" sends nothing.
#include <QDialog>

#include "core/datacenter/user_info_record.h"
#include "ui/views/user_list/user_devices.h"

class QLineEdit;
class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class OperatorPrompts;
class TransferLists;

class UserEditDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Add, Modify };
  // Control ids of dialog 392.
  enum Control {
    kUserName = 1009,
    kPassword = 1013,
    kPasswordAgain = 1017,
    kCompanyName = 1014,
    kContactPerson = 1015,
    kContactPhone = 1016,
    kUserDevices = 1008,
    kAvailableDevices = 1018,
    kRemoveButton = 1011,
    kAssignButton = 1012,
  };
  static constexpr double kListFontFactor = 1.2;

  static QString TooManyDevicesText() { return QStringLiteral("每个用户最多分配80台设备！"); }

  // record: the user being changed (all zero when adding).
  UserEditDialog(Mode mode, const quarnel::UserInfoRecord& record, quarnel::DataCenter& dataCenter,
             OperatorPrompts& prompts, QWidget* parent = nullptr);

  QLineEdit* Edit(Control id) const;
  QPushButton* Button(Control id) const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  TransferLists& Lists() const { return *lists_; }
  UserEditTexts Texts() const;

 private:
  void Confirm();

  quarnel::DataCenter& dataCenter_;
  OperatorPrompts& prompts_;
  quarnel::UserInfoRecord record_;
  TransferLists* lists_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
