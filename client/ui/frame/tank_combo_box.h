#pragma once
// The tank locate drop-down: tells its owner just before its list opens, so
// that the list can be refilled from the current device list.
#include <QComboBox>

namespace quarnel::ui {

class TankComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TankComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

  void showPopup() override {
    emit aboutToShowPopup();
    QComboBox::showPopup();
  }

  // Replaces the items; the list keeps them in sorted order.
  void SetTankNumbers(const QStringList& tankNumbers);

 signals:
  void aboutToShowPopup();
};

}  // namespace quarnel::ui
