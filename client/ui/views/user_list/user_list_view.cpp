/*
 * Builds the user management view: a row of buttons above a table backed by UserListModel, filled
 * from the data center's userInfos. The constructor decides once, through IsBigUser, whether the
 * list shows columns and which buttons work. Afterwards only NOTIFY_USER_INFO refills the model.
 * Adding, editing and changing the password run their dialogs through runDialog_. Deleting records
 * a pending name and then sends one delete command per confirmed ticked user. Tour waits for rows
 * and then hands over to TourShow.
 */
#include "ui/views/user_list/user_list_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/text_requests.h"
#include "ui/views/tour_wait.h"
#include "ui/views/user_list/password_dialog.h"
#include "ui/views/user_list/user_list_model.h"
#include "ui/views/user_list/user_edit_dialog.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

// Pixel widths in the model's column order; the constructor reads exactly kColumnCount entries.
constexpr int kColumnWidths[UserListModel::kColumnCount] = {60, 150, 240, 170, 170, 150, 150};
constexpr int kTourWaitLimitMs = 15000;

bool IsBigUser(const quarnel::DataCenter& dataCenter) {
  const quarnel::PelmarkBinding& binding = dataCenter.Binding();
  // True only when the binding is available, its IsBigUser function is present and that function
  // returns a positive value; the function is tested for presence before it is called.
  return binding.Available() && binding.Functions().IsBigUser && binding.Functions().IsBigUser() > 0;
}

}  // namespace

UserListView::UserListView(quarnel::DataCenter& dataCenter, QWidget* parent, DialogRunner runDialog, OperatorPrompts* prompts)
    : QWidget(parent),
      dataCenter_(dataCenter),
      runDialog_(std::move(runDialog)),
      prompts_(prompts ? *prompts : MessageBoxPrompts()),
      list_(new QTableView),
      model_(new UserListModel(this)) {
  // The name equals view_ids::kUserList.
  setObjectName(QStringLiteral("363"));
  const DialogUnits units(font());
  // Each button's object name is its Control id, which Button() uses to find it with findChild.
  QPushButton* add = MakeButton(QStringLiteral("添加用户"), nullptr, QString::number(kAddButton));
  QPushButton* remove = MakeButton(QStringLiteral("删除用户"), nullptr, QString::number(kDeleteButton));
  QPushButton* password = MakeButton(QStringLiteral("修改密码"), nullptr, QString::number(kPasswordButton));
  QPushButton* refresh = MakeButton(QStringLiteral("刷新数据"), nullptr, QString::number(kRefreshButton));
  // 75 dialog units; with a base width of 8 that is 75 × 8 / 4 = 150 px.
  for (QPushButton* button : {add, remove, password, refresh}) button->setFixedWidth(units.X(75));
  list_->setObjectName(QString::number(kList));
  list_->setModel(model_);
  list_->verticalHeader()->hide();
  list_->horizontalHeader()->setSectionsClickable(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Cells cannot be edited as text; ticks change only through the check boxes and the model's
  // setData.
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setWordWrap(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addSpacing(units.X(10));
  buttons->addWidget(remove);
  buttons->addSpacing(units.X(105));
  buttons->addWidget(password);
  buttons->addSpacing(units.X(28));
  buttons->addWidget(refresh);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, units.Y(4), 0, 0);
  column->addLayout(buttons);
  column->addWidget(list_, 1);

  // The first update decides, once for this view, whether users may be managed.
  EnlargeFont(*list_, kListFontFactor);
  mayManage_ = IsBigUser(dataCenter_);
  if (mayManage_) {
    model_->SetColumnsShown(true);
    // Column widths are set only after SetColumnsShown(true) has made the columns exist.
    for (int c = 0; c < UserListModel::kColumnCount; ++c) list_->setColumnWidth(c, kColumnWidths[c]);
    FillList();
  } else {
    // The password button stays enabled; the list has no columns and is not filled here.
    for (QPushButton* button : {add, remove, refresh}) button->setEnabled(false);
  }

  connect(add, &QPushButton::clicked, this, &UserListView::AddUser);
  connect(remove, &QPushButton::clicked, this, &UserListView::DeleteTickedUsers);
  connect(password, &QPushButton::clicked, this, &UserListView::ChangePassword);
  // Refresh only asks the data center; the table changes when NOTIFY_USER_INFO arrives in
  // OnNotification.
  connect(refresh, &QPushButton::clicked, this, [this] { dataCenter_.RefreshUsers(); });
  connect(list_, &QTableView::doubleClicked, this, [this] { EditMarkedUser(); });
}

QPushButton* UserListView::Button(Control id) const { return findChild<QPushButton*>(QString::number(id)); }

int UserListView::RowCount() const { return model_->rowCount(); }

QString UserListView::DeleteQuestion(const QString& name) {
  return QStringLiteral("          确定删除\"") + name + QStringLiteral("\"吗？");
}

void UserListView::FillList() {
  // Every refill goes through SetUsers, which clears all ticks.
  model_->SetUsers(dataCenter_.Read([](const quarnel::ModelState& m) { return m.userInfos; }));
}

void UserListView::OnNotification(int message) {
  // All other messages are ignored.
  if (message == quarnel::NOTIFY_USER_INFO) FillList();
}

void UserListView::AddUser() {
  // Add mode gets an empty account.
  UserEditDialog editor(UserEditDialog::Mode::Add, {}, dataCenter_, prompts_, this);
  runDialog_(editor);
}

void UserListView::EditMarkedUser() {
  const QModelIndex mark = list_->currentIndex();
  // With no current index the row is -1, so the name is empty and nothing opens; the same happens
  // while the columns are hidden.
  const QString name = model_->NameAt(mark.isValid() ? mark.row() : -1);
  if (name.isEmpty()) return;
  const std::string wanted = name.toStdString();
  // Collects every record with the marked name; each gets its own editor, opened only after
  // runDialog_ has returned for the one before.
  const auto records = dataCenter_.Read([&wanted](const quarnel::ModelState& m) {
    std::vector<quarnel::UserInfoRecord> same;
    for (const auto& r : m.userInfos)
      if (r.UserName() == wanted) same.push_back(r);
    return same;
  });
  for (const quarnel::UserInfoRecord& record : records) {
    UserEditDialog editor(UserEditDialog::Mode::Modify, record, dataCenter_, prompts_, this);
    runDialog_(editor);
  }
}

void UserListView::DeleteTickedUsers() {
  for (const QString& name : model_->TickedNames()) {
    // A declined name is skipped and the loop goes on, so each confirmed name gets its own
    // request.
    if (!prompts_.Confirm(this, DeleteQuestion(name))) continue;
    const std::string user = name.toStdString();
    const auto request = quarnel::DeleteUserRequest(user);
    // Set before the command is sent and overwritten by each later confirmed name, so after two
    // confirmations it holds the second name.
    dataCenter_.Update([&user](quarnel::ModelState& m) { m.pendingDeletionName = user; });
    dataCenter_.SendCommand(pelmark::CMD_DELETE_USER, request.data(), static_cast<int>(request.size()));
  }
}

void UserListView::ChangePassword() {
  PasswordDialog dialog(dataCenter_, prompts_, this);
  runDialog_(dialog);
}

// Waits for the user information (or until the wait is over; an account
// that may not manage users has none to wait for).
void UserListView::Tour(TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      this, kTourWaitLimitMs,
      [this] {
        // The condition refills the list each time it is checked, and it is met at once for an
        // account that may not manage users.
        FillList();
        return !mayManage_ || RowCount() > 0;
      },
      [this, &guide, done](bool) { TourShow(guide, done); });
}

// Reports the rows and saves a picture of the editor of the first user.
void UserListView::TourShow(TourGuide& guide, std::function<void()> done) {
  guide.Report(QStringLiteral("view 用户管理: %1 rows").arg(RowCount()));
  const auto users = dataCenter_.Read([](const quarnel::ModelState& m) { return m.userInfos; });
  // With no users there is no picture, but done() is still called.
  if (!users.empty()) {
    UserEditDialog editor(UserEditDialog::Mode::Modify, users.front(), dataCenter_, prompts_, this);
    editor.show();
    guide.Save(editor, QStringLiteral("用户管理-用户编辑"));
    // Rejecting closes the editor without saving before it goes out of scope.
    editor.reject();
  }
  done();
}

}  // namespace quarnel::ui
