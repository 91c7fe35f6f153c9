#pragma once
// UserListView, the view "用户管理": the sub-users of a big user with check
// boxes, refilled from the data center's user information list on 0x2405.
// "添加用户" and a double click open UserEditDialog, "删除用户" asks once per
// ticked user and sends 0x2006, "刷新数据" asks the server for the users
// again, "修改密码" opens PasswordDialog. For an account that is not a
// big user only the password button works and the list has no columns.
#include <QWidget>

#include "ui/views/operator_view.h"
#include "ui/widgets/dialog_runner.h"

class QPushButton;
class QTableView;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class OperatorPrompts;
class UserListModel;

class UserListView : public QWidget, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 363.
  enum Control { kAddButton = 1011, kDeleteButton = 1012, kPasswordButton = 1017, kRefreshButton = 1019, kList = 1037 };
  static constexpr double kListFontFactor = 1.2;

  UserListView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr, DialogRunner runDialog = ExecDialog(),
           OperatorPrompts* prompts = nullptr);

  QTableView* List() const { return list_; }
  UserListModel* Model() const { return model_; }
  QPushButton* Button(Control id) const;
  bool MayManageUsers() const { return mayManage_; }
  int RowCount() const;

  void FillList();
  void AddUser();
  void DeleteTickedUsers();
  void EditMarkedUser();
  void ChangePassword();
  // The question before a user is deleted.
  static QString DeleteQuestion(const QString& name);

  void OnNotification(int message) override;
  void Tour(TourGuide& guide, std::function<void()> done) override;

 private:
  void TourShow(TourGuide& guide, std::function<void()> done);

  quarnel::DataCenter& dataCenter_;
  DialogRunner runDialog_;
  OperatorPrompts& prompts_;
  QTableView* list_;
  UserListModel* model_;
  bool mayManage_ = false;
};

}  // namespace quarnel::ui
