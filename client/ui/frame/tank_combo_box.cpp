#include "ui/frame/tank_combo_box.h"

namespace quarnel::ui {

void TankComboBox::SetTankNumbers(const QStringList& tankNumbers) {
  clear();
  QStringList sorted = tankNumbers;
  sorted.sort();
  addItems(sorted);
}

}  // namespace quarnel::ui
