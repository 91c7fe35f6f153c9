#pragma once
// A drop-down list that tells its owner just before its list opens, so that
// the owner can refill the list first (from the current device list, say).
#include <QComboBox>

namespace quarnel::ui {

class PopupAnnouncingComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;

  void showPopup() override;

 signals:
  void aboutToShowPopup();
};

}  // namespace quarnel::ui
