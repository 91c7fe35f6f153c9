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
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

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
  form->addRow(QStringLiteral("罐号"), MakeEdit(t.tankNo, this, QString::number(kTankNo)));
  form->addRow(QStringLiteral("公司名称"), MakeEdit(t.companyName, this, QString::number(kCompanyName)));
  form->addRow(QStringLiteral("工地名称"), MakeEdit(t.siteName, this, QString::number(kSiteName)));
  form->addRow(QStringLiteral("砂浆类型"), MakeEdit(t.mortarType, this, QString::number(kMortarType)));
  form->addRow(QStringLiteral("联系电话"), MakeEdit(t.contactPhone, this, QString::number(kContactPhone)));
  QLineEdit* instrument = MakeEdit(t.instrumentId, this, QString::number(kInstrumentId));
  instrument->setReadOnly(true);
  form->addRow(QStringLiteral("仪表SN号"), instrument);
  form->addRow(QStringLiteral("地址"), MakeEdit(t.address, this, QString::number(kAddress)));
  QLineEdit* alarm = MakeEdit(t.alarmWeight, this, QString::number(kAlarmWeight));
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
