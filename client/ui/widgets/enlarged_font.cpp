/*
 * Replaces a widget's font with one whose pixel size is the resolved pixel height times the
 * factor, truncated: 15 px × 1.2 gives 18, and 13 px × 1.2 = 15.6 gives 15.
 */
#include "ui/widgets/enlarged_font.h"

#include <QFontInfo>
#include <QWidget>

namespace quarnel::ui {

int EnlargedPixelHeight(int pixelHeight, double factor) { return static_cast<int>(pixelHeight * factor); }

QFont EnlargedFont(const QFont& font, double factor) {
  QFont larger(font);
  // QFontInfo gives the resolved pixel size even for a font set in points.
  larger.setPixelSize(EnlargedPixelHeight(QFontInfo(font).pixelSize(), factor));
  return larger;
}

void EnlargeFont(QWidget& widget, double factor) { widget.setFont(EnlargedFont(widget.font(), factor)); }

}  // namespace quarnel::ui
