#pragma once
// ColumnChooserDialog, "字段选择": the column chooser of the device list. The
// left list holds the shown columns in list order, the right one the others
// in catalogue order. "确定" writes the positions 1, 2, 3 ... of the shown
// columns and -1 for every other one into the data center's settings
// (config.ini receives them at exit); "取消" changes nothing.
#include <QDialog>

class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class TransferLists;

class ColumnChooserDialog : public QDialog {
  Q_OBJECT
 public:
  // Control ids of dialog 390.
  enum Control {
    kVisibleList = 1008,
    kAvailableList = 1018,
    kUpButton = 1016,
    kDownButton = 1019,
    kHideButton = 1011,
    kShowButton = 1012,
    kCancelButton = 1017,
  };

  explicit ColumnChooserDialog(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr);

  TransferLists& Lists() const { return *lists_; }
  QPushButton* Button(Control id) const;
  QPushButton* OkButton() const { return ok_; }

 private:
  void Confirm();

  quarnel::DataCenter& dataCenter_;
  TransferLists* lists_;
  QPushButton* ok_;
};

}  // namespace quarnel::ui
