#pragma once
// Draws a history curve layout: plot area, axes and ticks in black, labels in
// the given text colour, points and joining lines in gold, then the dotted
// white grid over everything.
#include <QColor>

#include "ui/views/history_curve/curve_geometry.h"

class QPainter;

namespace quarnel::ui {

namespace history_curve {

inline const QColor kCurveGold(255, 215, 0);

// Leaves the painter's pen, brush and font as it found them.
void PaintCurve(QPainter& painter, const CurveLayout& layout, const QColor& textColour);

}  // namespace history_curve

}  // namespace quarnel::ui
