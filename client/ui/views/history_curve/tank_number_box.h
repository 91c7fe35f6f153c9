#pragma once
// The tank drop-down of the history view: tells the view just before its
// list opens, so that the list can be refilled from the current device list.
#include <QComboBox>

namespace quarnel::ui {

class TankNumberBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    emit aboutToShowPopup();
    QComboBox::showPopup();
  }

 signals:
  void aboutToShowPopup();
};

}  // namespace quarnel::ui
