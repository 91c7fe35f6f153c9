#include "ui/frame/tank_combo_box.h"

void TankComboBox::SetTankNumbers(const QStringList& tankNumbers) {
  clear();
  QStringList sorted = tankNumbers;
  sorted.sort();
  addItems(sorted);
}
