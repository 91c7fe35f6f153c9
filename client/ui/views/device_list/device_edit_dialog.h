#pragma once
// DeviceEditDialog, "新增/修改": the editor of one device's descriptive data.
// "保存" sends the 172-byte 0x200A request through the data center and
// closes; nothing is written to the local table here; the change comes back
// with the server's confirmation. "取消" sends nothing.
#include <QDialog>

#include "core/store/device_record.h"
#include "ui/views/device_list/device_settings_texts.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class DeviceEditDialog : public QDialog {
  Q_OBJECT
 public:
  // Control ids of dialog 391.
  enum Control {
    kTankNo = 1068,
    kCompanyName = 1071,
    kSiteName = 1073,
    kMortarType = 1075,
    kContactPhone = 1077,
    kInstrumentId = 1079,
    kAddress = 1083,
    kAlarmWeight = 1085,
    kDescription = 1105,
  };

  DeviceEditDialog(const quarnel::DeviceRecord& device, quarnel::DataCenter& dataCenter, QWidget* parent = nullptr);

  QLineEdit* Edit(Control id) const;
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* CancelButton() const { return cancel_; }
  DeviceEditTexts Texts() const;

 private:
  void Save();

  quarnel::DataCenter& dataCenter_;
  QPlainTextEdit* description_;
  QPushButton* save_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
