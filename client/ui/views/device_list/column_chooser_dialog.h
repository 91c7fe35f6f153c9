#pragma once
// ColumnChooserDialog, "字段选择": the column chooser of the device list. The
// left list holds the shown columns in list order, the right one the others
// in catalogue order. "确定" writes the positions 1, 2, 3 ... of the shown
// columns and -1 for every other one into the core's settings (config.ini
// receives them at exit); "取消" changes nothing.
#include <QDialog>

class QPushButton;

namespace quarnel::ui {

class Core;
class TransferLists;

class ColumnChooserDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ColumnChooserDialog(Core& core, QWidget* parent = nullptr);

  // Left: "可见选项", the shown columns; right: "可选选项".
  TransferLists& Lists() const { return *lists_; }
  QPushButton* UpButton() const;
  QPushButton* DownButton() const;
  // "=>": hides the marked shown column; "<=": shows the marked hidden one.
  QPushButton* HideButton() const;
  QPushButton* ShowButton() const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  void Confirm();

  Core& core_;
  TransferLists* lists_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace quarnel::ui
