/*
 * Builds a form of line edits filled from the device's texts through EditTextsOf. The instrument
 * ID is read-only, the alarm weight accepts digits only, and the description is multi-line. Texts
 * reads every field back into a DeviceEditTexts. Save turns those texts into a draft with DraftOf,
 * hands it to the core and accepts at once, so the dialog never waits for the outcome. Cancel only
 * rejects.
 */
#include "ui/views/device_list/device_edit_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/widgets/simple_controls.h"

namespace quarnel::ui {

namespace {

constexpr int kMinimumWidth = 420;

}  // namespace

DeviceEditDialog::DeviceEditDialog(const quarnel::DeviceRow& device, Core& core, QWidget* parent)
    : QDialog(parent), core_(core) {
  setWindowTitle(QStringLiteral("新增/修改"));
  // The device row is read only here: its texts are copied into the edits, and the row itself is
  // not kept.
  const DeviceEditTexts t = EditTextsOf(device);
  tankNo_ = MakeEdit(t.tankNo, this);
  companyName_ = MakeEdit(t.companyName, this);
  siteName_ = MakeEdit(t.siteName, this);
  mortarType_ = MakeEdit(t.mortarType, this);
  contactPhone_ = MakeEdit(t.contactPhone, this);
  instrumentId_ = MakeEdit(t.instrumentId, this);
  // The ID names the device being edited, so it is shown but cannot be changed.
  instrumentId_->setReadOnly(true);
  address_ = MakeEdit(t.address, this);
  // The validator is parented to the edit and goes with it; because the pattern allows zero
  // digits, an empty field is accepted.
  alarmWeight_ = MakeEdit(t.alarmWeight, this);
  // Digits only, as the operator types them.
  alarmWeight_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), alarmWeight_));
  description_ = new QPlainTextEdit(this);
  description_->setPlainText(t.description);
  // Tab moves focus to the next control instead of being typed into the description.
  description_->setTabChangesFocus(true);
  save_ = new QPushButton(QStringLiteral("保存"), this);
  cancel_ = new QPushButton(QStringLiteral("取消"), this);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("罐号"), tankNo_);
  form->addRow(QStringLiteral("公司名称"), companyName_);
  form->addRow(QStringLiteral("工地名称"), siteName_);
  form->addRow(QStringLiteral("砂浆类型"), mortarType_);
  form->addRow(QStringLiteral("联系电话"), contactPhone_);
  form->addRow(QStringLiteral("仪表SN号"), instrumentId_);
  form->addRow(QStringLiteral("地址"), address_);
  form->addRow(QStringLiteral("报警重量"), alarmWeight_);
  form->addRow(QStringLiteral("描述"), description_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  // As the default button, Save is triggered by Enter pressed in a line edit.
  save_->setDefault(true);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addLayout(buttons);
  setMinimumWidth(kMinimumWidth);

  connect(save_, &QPushButton::clicked, this, &DeviceEditDialog::Save);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

DeviceEditTexts DeviceEditDialog::Texts() const {
  DeviceEditTexts t;
  t.tankNo = tankNo_->text();
  t.companyName = companyName_->text();
  t.siteName = siteName_->text();
  t.mortarType = mortarType_->text();
  t.contactPhone = contactPhone_->text();
  t.instrumentId = instrumentId_->text();
  t.address = address_->text();
  t.alarmWeight = alarmWeight_->text();
  t.description = description_->toPlainText();
  return t;
}

// The core reports the save's end in the status list; the dialog closes at once.
void DeviceEditDialog::Save() {
  // The texts are read at the moment of saving, and the dialog closes right after, so nothing
  // typed later reaches the core.
  core_.SaveDevice(DraftOf(Texts()));
  accept();
}

}  // namespace quarnel::ui
