#pragma once
// A drop-down list that announces its list is about to open, so that the
// owner can refill it first.
#include <QComboBox>

namespace quarnel::ui {

class FilterComboBox : public QComboBox {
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
