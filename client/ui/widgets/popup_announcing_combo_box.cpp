#include "ui/widgets/popup_announcing_combo_box.h"

namespace quarnel::ui {

void PopupAnnouncingComboBox::showPopup() {
  emit aboutToShowPopup();
  QComboBox::showPopup();
}

}  // namespace quarnel::ui
