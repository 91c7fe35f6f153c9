#pragma once
// The larger list fonts of the device and user views: the font's pixel
// height multiplied by a factor and truncated toward zero (1.1 for the device
// list, 1.2 for the user lists).
#include <QFont>

class QWidget;

namespace quarnel::ui {

int EnlargedPixelHeight(int pixelHeight, double factor);
QFont EnlargedFont(const QFont& font, double factor);
// Gives the widget the enlarged form of its current font.
void EnlargeFont(QWidget& widget, double factor);

}  // namespace quarnel::ui
