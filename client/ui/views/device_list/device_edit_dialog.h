#pragma once
// DeviceEditDialog, "新增/修改": the editor of one device's descriptive data.
// It holds its own copy of the device's texts, so the list may go on
// updating while it is open. "保存" hands the core the draft of the device's
// settings and closes; nothing is written locally here: the change comes
// back with the server's confirmation. "取消" sends nothing.
#include <QDialog>

#include "core/datacenter/device_snapshot.h"
#include "ui/views/device_list/device_settings_texts.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quarnel::ui {

class Core;

class DeviceEditDialog : public QDialog {
  Q_OBJECT
 public:
  DeviceEditDialog(const quarnel::DeviceRow& device, Core& core, QWidget* parent = nullptr);

  QLineEdit* TankNoEdit() const { return tankNo_; }
  QLineEdit* CompanyNameEdit() const { return companyName_; }
  QLineEdit* SiteNameEdit() const { return siteName_; }
  QLineEdit* MortarTypeEdit() const { return mortarType_; }
  QLineEdit* ContactPhoneEdit() const { return contactPhone_; }
  // Read-only: the device the editor saves.
  QLineEdit* InstrumentIdEdit() const { return instrumentId_; }
  QLineEdit* AddressEdit() const { return address_; }
  // Takes digits only.
  QLineEdit* AlarmWeightEdit() const { return alarmWeight_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* CancelButton() const { return cancel_; }

  DeviceEditTexts Texts() const;

 private:
  void Save();

  Core& core_;
  QLineEdit* tankNo_;
  QLineEdit* companyName_;
  QLineEdit* siteName_;
  QLineEdit* mortarType_;
  QLineEdit* contactPhone_;
  QLineEdit* instrumentId_;
  QLineEdit* address_;
  QLineEdit* alarmWeight_;
  QPlainTextEdit* description_;
  QPushButton* save_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
