/*
 * Lets the operator add a user or change one, assigning devices from the local device table, and
 * sends the result as a set-user-info command. The constructor builds the fields and the transfer
 * lists. In Modify mode it fills the fields from the record, and it splits the devices using every
 * model record that shares the user's name. Edit and Button find controls through an object name
 * equal to their control number, so those names must stay unique in the dialog. Confirm checks the
 * passwords, stores in the model which name to query again, sends the request and accepts.
 */
#include "ui/views/user_list/user_edit_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datacenter/data_center.h"
#include "protocol/app_command_codes.h"
#include "ui/views/user_list/password_rules.h"
#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/operator_prompts.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/transfer_lists.h"

namespace quarnel::ui {

namespace {

const QString kTankOrder = QStringLiteral("罐号");

// Devices from the local store ordered by the tank-number column, or an empty list when the data
// center has no store; then no assigned ID gets a tank number and nothing is available.
std::vector<quarnel::DeviceRecord> LocalDevicesByTank(quarnel::DataCenter& dataCenter) {
  std::vector<quarnel::DeviceRecord> devices;
  if (auto store = dataCenter.Store()) store->LoadDevices(devices, kTankOrder.toStdString());
  return devices;
}

}  // namespace

// In Add mode the given record is ignored and a default one is kept, so Confirm compares the typed
// name against that default record's name.
UserEditDialog::UserEditDialog(Mode mode, const quarnel::UserInfoRecord& record, quarnel::DataCenter& dataCenter,
                       OperatorPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      dataCenter_(dataCenter),
      prompts_(prompts),
      record_(mode == Mode::Modify ? record : quarnel::UserInfoRecord{}),
      lists_(new TransferLists({.leftCaption = QStringLiteral("                          用户设备                          "),
                                .rightCaption = QStringLiteral("                        可添加设备                        "),
                                .columnWidth = 280,
                                .listHeight = 320,
                                .toRightText = QStringLiteral("删除设备 ==>"),
                                .toLeftText = QStringLiteral("<== 分配设备")},
                               this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("392"));
  setWindowTitle(QStringLiteral("用户管理"));
  // The tables and arrow buttons get control numbers as object names like the edits, so Button and
  // findChild can reach them by number.
  lists_->Left()->setObjectName(QString::number(kUserDevices));
  lists_->Right()->setObjectName(QString::number(kAvailableDevices));
  lists_->ToRightButton()->setObjectName(QString::number(kRemoveButton));
  lists_->ToLeftButton()->setObjectName(QString::number(kAssignButton));
  const QFont listFont = EnlargedFont(lists_->Right()->font(), kListFontFactor);
  for (QTableView* list : {lists_->Left(), lists_->Right()}) list->setFont(listFont);
  // Caps the left list at the record's device limit; a refused assignment only tells the operator,
  // and the device stays available.
  lists_->LimitLeft(kMaxUserDevices, [this] { prompts_.Tell(this, TooManyDevicesText()); });

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("用户名"), MakeEdit({}, this, QString::number(kUserName)));
  form->addRow(QStringLiteral("密码"), MakePasswordEdit(this, QString::number(kPassword)));
  form->addRow(QStringLiteral("再次输入密码"), MakePasswordEdit(this, QString::number(kPasswordAgain)));
  form->addRow(QStringLiteral("公司名称"), MakeEdit({}, this, QString::number(kCompanyName)));
  form->addRow(QStringLiteral("联系人"), MakeEdit({}, this, QString::number(kContactPerson)));
  form->addRow(QStringLiteral("联系电话"), MakeEdit({}, this, QString::number(kContactPhone)));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  ok_->setDefault(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(lists_);
  column->addLayout(buttons);

  if (mode == Mode::Modify) {
    Edit(kUserName)->setText(QString::fromStdString(record_.UserName()));
    Edit(kPassword)->setText(QString::fromStdString(record_.Password()));
    // Both password fields start equal, so saving without touching them passes the password check.
    Edit(kPasswordAgain)->setText(QString::fromStdString(record_.Password()));
    Edit(kCompanyName)->setText(QString::fromStdString(record_.CompanyName()));
    Edit(kContactPerson)->setText(QString::fromStdString(record_.ContactPerson()));
    Edit(kContactPhone)->setText(QString::fromStdString(record_.ContactPhone()));
  }
  const std::string name = record_.UserName();
  std::vector<quarnel::UserInfoRecord> sameName;
  // Only Modify with a non-empty name gathers the model's records of that name; in Add mode the
  // list stays empty and every local device is available.
  if (mode == Mode::Modify && !name.empty()) {
    dataCenter_.Read([&](const quarnel::ModelState& m) {
      for (const auto& r : m.userInfos)
        if (r.UserName() == name) sameName.push_back(r);
    });
    // The record edited may have left the list meanwhile; its devices stay.
    if (sameName.empty()) sameName.push_back(record_);
  }
  // One assigned entry per distinct ID across all gathered records, so a save writes the union of
  // their devices under this name.
  const UserDeviceLists split = SplitUserDevices(sameName, LocalDevicesByTank(dataCenter_));
  lists_->SetEntries(split.assigned, split.available);

  connect(ok_, &QPushButton::clicked, this, &UserEditDialog::Confirm);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks up by object name, so an id with no matching child of that type gives null.
QLineEdit* UserEditDialog::Edit(Control id) const { return findChild<QLineEdit*>(QString::number(id)); }
QPushButton* UserEditDialog::Button(Control id) const { return findChild<QPushButton*>(QString::number(id)); }

UserEditTexts UserEditDialog::Texts() const {
  UserEditTexts t;
  t.userName = Edit(kUserName)->text();
  t.password = Edit(kPassword)->text();
  t.passwordAgain = Edit(kPasswordAgain)->text();
  t.companyName = Edit(kCompanyName)->text();
  t.contactPerson = Edit(kContactPerson)->text();
  t.contactPhone = Edit(kContactPhone)->text();
  return t;
}

void UserEditDialog::Confirm() {
  const UserEditTexts texts = Texts();
  const QString refusal = UserPasswordRefusal(texts.password, texts.passwordAgain);
  // A non-empty refusal is told to the operator and the dialog stays open with nothing sent.
  if (!refusal.isEmpty()) {
    prompts_.Tell(this, refusal);
    return;
  }
  // The devices follow the order of the left list, which becomes the order of the record's
  // devices.
  const quarnel::UserInfoRecord request = UserInfoRequestOf(texts, lists_->LeftEntries(), QDate::currentDate());
  // Ask for the user's information again when it is new or renamed.
  const std::string name = texts.userName.toStdString();
  // An unchanged name leaves the requery name empty; a rename or a new user sets it to the typed
  // name, which the tests see as the follow-up user query.
  const std::string requery = name != record_.UserName() ? name : std::string();
  // Stored before the command is sent, so it is in place by the time the command can be answered.
  dataCenter_.Update([&requery](quarnel::ModelState& m) { m.requeryName = requery; });
  dataCenter_.SendCommand(pelmark::CMD_SET_USER_INFO, request.bytes.data(), static_cast<int>(request.bytes.size()));
  // Accepts right after sending; the dialog does not wait for the server's answer.
  accept();
}

}  // namespace quarnel::ui
