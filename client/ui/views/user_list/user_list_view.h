#pragma once
// UserListView, the view "用户管理": the sub-users of a big user with check
// boxes, refilled whenever the core publishes its user list. "添加用户" and
// a double click open UserEditDialog, "删除用户" asks once per ticked user
// and asks the core to delete each, "刷新数据" starts the core's user query,
// "修改密码" opens PasswordDialog. For an account that is not a big user
// only the password button works and the list has no columns.
#include <QWidget>
#include <memory>

#include "core/datacenter/user_account.h"
#include "ui/widgets/dialog_runner.h"

class QPushButton;
class QTableView;

namespace quarnel::ui {

class Core;
class OperatorPrompts;
class UserEditDialog;
class UserListModel;

class UserListView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kListFontFactor = 1.2;

  explicit UserListView(Core& core, QWidget* parent = nullptr, DialogRunner runDialog = ExecDialog(),
                        OperatorPrompts* prompts = nullptr);

  QTableView* List() const { return list_; }
  UserListModel* Model() const { return model_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* PasswordButton() const { return password_; }
  QPushButton* RefreshButton() const { return refresh_; }
  bool MayManageUsers() const { return mayManage_; }
  int RowCount() const;
  // The accounts the list shows now.
  quarnel::UserListPtr Users() const;

  void AddUser();
  void DeleteTickedUsers();
  void EditMarkedUser();
  void ChangePassword();
  // The editor of this account as the view opens it, not yet shown.
  std::unique_ptr<UserEditDialog> EditorOf(const quarnel::UserAccount& user);
  // The question before a user is deleted.
  static QString DeleteQuestion(const QString& name);

 private:
  void ShowUsers(const quarnel::UserListPtr& users);

  Core& core_;
  DialogRunner runDialog_;
  OperatorPrompts& prompts_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* password_;
  QPushButton* refresh_;
  QTableView* list_;
  UserListModel* model_;
  bool mayManage_ = false;
};

}  // namespace quarnel::ui
