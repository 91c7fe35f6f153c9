#include "ui/views/user_list/user_edit_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/views/user_list/password_rules.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/transfer_lists.h"

namespace quarnel::ui {

namespace {

// Every account of the user's name in the core's list; the user itself
// when it has left the list meanwhile, so that its devices stay.
std::vector<quarnel::UserAccount> AccountsNamed(const quarnel::UserAccount& user, const quarnel::UserList& users) {
  std::vector<quarnel::UserAccount> same;
  for (const quarnel::UserAccount& account : users.users)
    if (account.name == user.name) same.push_back(account);
  if (same.empty()) same.push_back(user);
  return same;
}

}  // namespace

UserEditDialog::UserEditDialog(Mode mode, const quarnel::UserAccount& user, Core& core, OperatorPrompts& prompts,
                               QWidget* parent)
    : QDialog(parent),
      core_(core),
      prompts_(prompts),
      previousName_(mode == Mode::Modify ? QString::fromStdString(user.name) : QString()),
      userName_(MakeEdit({}, this)),
      password_(MakePasswordEdit(this)),
      passwordAgain_(MakePasswordEdit(this)),
      companyName_(MakeEdit({}, this)),
      contactPerson_(MakeEdit({}, this)),
      contactPhone_(MakeEdit({}, this)),
      lists_(new TransferLists({.leftCaption = QStringLiteral("                          用户设备                          "),
                                .rightCaption = QStringLiteral("                        可添加设备                        "),
                                .columnWidth = 280,
                                .listHeight = 320,
                                .toRightText = QStringLiteral("删除设备 ==>"),
                                .toLeftText = QStringLiteral("<== 分配设备")},
                               this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("userEditDialog"));
  setWindowTitle(QStringLiteral("用户管理"));
  const QFont listFont = EnlargedFont(lists_->Right()->font(), kListFontFactor);
  for (QTableView* list : {lists_->Left(), lists_->Right()}) list->setFont(listFont);
  lists_->LimitLeft(kMaxUserDevices, [this] { prompts_.Tell(this, TooManyDevicesText()); });

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("用户名"), userName_);
  form->addRow(QStringLiteral("密码"), password_);
  form->addRow(QStringLiteral("再次输入密码"), passwordAgain_);
  form->addRow(QStringLiteral("公司名称"), companyName_);
  form->addRow(QStringLiteral("联系人"), contactPerson_);
  form->addRow(QStringLiteral("联系电话"), contactPhone_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  ok_->setDefault(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(lists_);
  column->addLayout(buttons);

  std::vector<quarnel::UserAccount> assignedFrom;
  if (mode == Mode::Modify) {
    userName_->setText(QString::fromStdString(user.name));
    password_->setText(QString::fromStdString(user.password));
    passwordAgain_->setText(QString::fromStdString(user.password));
    companyName_->setText(QString::fromStdString(user.companyName));
    contactPerson_->setText(QString::fromStdString(user.contactPerson));
    contactPhone_->setText(QString::fromStdString(user.contactPhone));
    if (!user.name.empty()) assignedFrom = AccountsNamed(user, *core_.Users());
  }
  const UserDeviceLists split = SplitUserDevices(assignedFrom, *core_.Devices());
  lists_->SetEntries(split.assigned, split.available);

  connect(ok_, &QPushButton::clicked, this, &UserEditDialog::Confirm);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* UserEditDialog::RemoveButton() const { return lists_->ToRightButton(); }
QPushButton* UserEditDialog::AssignButton() const { return lists_->ToLeftButton(); }

UserEditTexts UserEditDialog::Texts() const {
  UserEditTexts t;
  t.userName = userName_->text();
  t.password = password_->text();
  t.passwordAgain = passwordAgain_->text();
  t.companyName = companyName_->text();
  t.contactPerson = contactPerson_->text();
  t.contactPhone = contactPhone_->text();
  return t;
}

void UserEditDialog::Confirm() {
  const UserEditTexts texts = Texts();
  const QString refusal = UserPasswordRefusal(texts.password, texts.passwordAgain);
  if (!refusal.isEmpty()) {
    prompts_.Tell(this, refusal);
    return;
  }
  core_.SaveUser(UserInfoDraftOf(texts, lists_->LeftEntries(), QDate::currentDate()), previousName_);
  accept();
}

}  // namespace quarnel::ui
