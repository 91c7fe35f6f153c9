/*
 * Derives the list font from the view's font by scaling its resolved pixel height by 105/100.
 */
#include "ui/views/dispensing/list_font.h"

#include <QFontInfo>

namespace quarnel::ui {

namespace dispensing {

// Integer division truncates: 20 px becomes 21, but 19 px gives 1995/100 = 19 and stays 19.
int ScaledPixelSize(int pixelSize) { return pixelSize * 105 / 100; }

QFont ListFont(const QFont& viewFont) {
  QFont font = viewFont;
  font.setPixelSize(ScaledPixelSize(QFontInfo(viewFont).pixelSize()));
  return font;
}

}  // namespace dispensing

}  // namespace quarnel::ui
