#pragma once
// Draws a history curve layout: plot area, axes and ticks in black, labels in
// the given text colour, the line and its circles in gold inside the plot
// area, then the dotted white grid over everything and a message, if any.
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
