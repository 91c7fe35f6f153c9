#include "ui/views/dispensing/list_font.h"

#include <QFontInfo>

namespace dispensing {

int ScaledPixelSize(int pixelSize) { return pixelSize * 105 / 100; }

QFont ListFont(const QFont& viewFont) {
  QFont font = viewFont;
  font.setPixelSize(ScaledPixelSize(QFontInfo(viewFont).pixelSize()));
  return font;
}

}  // namespace dispensing
