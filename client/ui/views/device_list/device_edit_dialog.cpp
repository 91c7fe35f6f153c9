#include "ui/views/device_list/device_edit_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/datacenter/data_center.h"
#include "protocol/app_command_codes.h"

namespace quarnel::ui {

namespace {

QLineEdit* MakeEdit(DeviceEditDialog::Control id, const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::number(id));
  return edit;
}

}  // namespace

DeviceEditDialog::DeviceEditDialog(const quarnel::DeviceRecord& device, quarnel::DataCenter& dataCenter, QWidget* parent)
    : QDialog(parent),
      dataCenter_(dataCenter),
      description_(new QPlainTextEdit(this)),
      save_(new QPushButton(QStringLiteral("保存"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
  setObjectName(QStringLiteral("391"));
  setWindowTitle(QStringLiteral("新增/修改"));
  const DeviceEditTexts t = EditTextsOf(device);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("罐号"), MakeEdit(kTankNo, t.tankNo, this));
  form->addRow(QStringLiteral("公司名称"), MakeEdit(kCompanyName, t.companyName, this));
  form->addRow(QStringLiteral("工地名称"), MakeEdit(kSiteName, t.siteName, this));
  form->addRow(QStringLiteral("砂浆类型"), MakeEdit(kMortarType, t.mortarType, this));
  form->addRow(QStringLiteral("联系电话"), MakeEdit(kContactPhone, t.contactPhone, this));
  QLineEdit* instrument = MakeEdit(kInstrumentId, t.instrumentId, this);
  instrument->setReadOnly(true);
  form->addRow(QStringLiteral("仪表SN号"), instrument);
  form->addRow(QStringLiteral("地址"), MakeEdit(kAddress, t.address, this));
  QLineEdit* alarm = MakeEdit(kAlarmWeight, t.alarmWeight, this);
  // Digits only, as the operator types them.
  alarm->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), alarm));
  form->addRow(QStringLiteral("报警重量"), alarm);
  description_->setObjectName(QString::number(kDescription));
  description_->setPlainText(t.description);
  description_->setTabChangesFocus(true);
  form->addRow(QStringLiteral("描述"), description_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  save_->setDefault(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addLayout(buttons);
  setMinimumWidth(420);

  connect(save_, &QPushButton::clicked, this, &DeviceEditDialog::Save);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* DeviceEditDialog::Edit(Control id) const { return findChild<QLineEdit*>(QString::number(id)); }

DeviceEditTexts DeviceEditDialog::Texts() const {
  DeviceEditTexts t;
  t.tankNo = Edit(kTankNo)->text();
  t.companyName = Edit(kCompanyName)->text();
  t.siteName = Edit(kSiteName)->text();
  t.mortarType = Edit(kMortarType)->text();
  t.contactPhone = Edit(kContactPhone)->text();
  t.instrumentId = Edit(kInstrumentId)->text();
  t.address = Edit(kAddress)->text();
  t.alarmWeight = Edit(kAlarmWeight)->text();
  t.description = description_->toPlainText();
  return t;
}

void DeviceEditDialog::Save() {
  const auto request = DeviceSettingsRequestOf(Texts());
  dataCenter_.SendCommand(pelmark::CMD_SET_DEVICE_INFO, request.data(), static_cast<int>(request.size()));
  accept();
}

}  // namespace quarnel::ui
