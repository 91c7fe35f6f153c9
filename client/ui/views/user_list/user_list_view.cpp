#include "ui/views/user_list/user_list_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/user_list/password_dialog.h"
#include "ui/views/user_list/user_edit_dialog.h"
#include "ui/views/user_list/user_list_model.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

constexpr int kColumnWidths[UserListModel::kColumnCount] = {60, 150, 240, 170, 170, 150, 150};

}  // namespace

UserListView::UserListView(Core& core, QWidget* parent, DialogRunner runDialog, OperatorPrompts* prompts)
    : QWidget(parent),
      core_(core),
      runDialog_(std::move(runDialog)),
      prompts_(prompts ? *prompts : MessageBoxPrompts()),
      add_(MakeButton(QStringLiteral("添加用户"))),
      delete_(MakeButton(QStringLiteral("删除用户"))),
      password_(MakeButton(QStringLiteral("修改密码"))),
      refresh_(MakeButton(QStringLiteral("刷新数据"))),
      list_(new QTableView),
      model_(new UserListModel(this)) {
  setObjectName(QStringLiteral("userListView"));
  const DialogUnits units(font());
  for (QPushButton* button : {add_, delete_, password_, refresh_}) button->setFixedWidth(units.X(75));
  list_->setModel(model_);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setSectionsClickable(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setWordWrap(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add_);
  buttons->addSpacing(units.X(10));
  buttons->addWidget(delete_);
  buttons->addSpacing(units.X(105));
  buttons->addWidget(password_);
  buttons->addSpacing(units.X(28));
  buttons->addWidget(refresh_);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, units.Y(4), 0, 0);
  column->addLayout(buttons);
  column->addWidget(list_, 1);

  // Decided once for this view: whether users may be managed.
  EnlargeFont(*list_, kListFontFactor);
  mayManage_ = core_.IsBigUser();
  if (mayManage_) {
    model_->SetColumnsShown(true);
    for (int c = 0; c < UserListModel::kColumnCount; ++c) list_->setColumnWidth(c, kColumnWidths[c]);
  } else {
    for (QPushButton* button : {add_, delete_, refresh_}) button->setEnabled(false);
  }
  // The rows follow the core's list; without columns they stay invisible.
  model_->SetUsers(core_.Users());
  connect(&core_, &Core::usersChanged, this, [this](const quarnel::UserListPtr& users) { model_->SetUsers(users); });

  connect(add_, &QPushButton::clicked, this, &UserListView::AddUser);
  connect(delete_, &QPushButton::clicked, this, &UserListView::DeleteTickedUsers);
  connect(password_, &QPushButton::clicked, this, &UserListView::ChangePassword);
  connect(refresh_, &QPushButton::clicked, this, [this] { core_.StartUserQuery(); });
  connect(list_, &QTableView::doubleClicked, this, [this] { EditMarkedUser(); });
}

int UserListView::RowCount() const { return model_->rowCount(); }

quarnel::UserListPtr UserListView::Users() const { return model_->Users(); }

QString UserListView::DeleteQuestion(const QString& name) {
  return QStringLiteral("          确定删除\"") + name + QStringLiteral("\"吗？");
}

std::unique_ptr<UserEditDialog> UserListView::EditorOf(const quarnel::UserAccount& user) {
  return std::make_unique<UserEditDialog>(UserEditDialog::Mode::Modify, user, core_, prompts_, this);
}

void UserListView::AddUser() {
  UserEditDialog editor(UserEditDialog::Mode::Add, {}, core_, prompts_, this);
  runDialog_(editor);
}

// Every account of the marked row's name, each in an editor of its own, as
// the core's list holds them now (with the last saved changes).
void UserListView::EditMarkedUser() {
  const QModelIndex mark = list_->currentIndex();
  const QString name = model_->NameAt(mark.isValid() ? mark.row() : -1);
  if (name.isEmpty()) return;
  const std::string wanted = name.toStdString();
  const quarnel::UserListPtr users = core_.Users();
  for (const quarnel::UserAccount& user : users->users) {
    if (user.name != wanted) continue;
    const std::unique_ptr<UserEditDialog> editor = EditorOf(user);
    runDialog_(*editor);
  }
}

// The core keeps each request's own name: every confirmed deletion removes
// the row of its name, whatever the order of the answers.
void UserListView::DeleteTickedUsers() {
  for (const QString& name : model_->TickedNames())
    if (prompts_.Confirm(this, DeleteQuestion(name))) core_.DeleteUser(name);
}

void UserListView::ChangePassword() {
  PasswordDialog dialog(core_, prompts_, this);
  runDialog_(dialog);
}

}  // namespace quarnel::ui
