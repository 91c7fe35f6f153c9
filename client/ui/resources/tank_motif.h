#pragma once
// A silo-shaped mortar tank on legs, filled to a fraction: the program's motif.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace quarnel::ui {

void DrawTankMotif(QPainter& painter, const QRectF& box, double fill, const QColor& body, const QColor& mortar);

}  // namespace quarnel::ui
