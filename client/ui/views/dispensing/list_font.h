#pragma once
// The dispensing list is set in a font 5 % larger than the view's, its pixel
// height truncated toward zero (so a small font may stay as it is).
#include <QFont>

namespace quarnel::ui {

namespace dispensing {

int ScaledPixelSize(int pixelSize);
QFont ListFont(const QFont& viewFont);

}  // namespace dispensing

}  // namespace quarnel::ui
