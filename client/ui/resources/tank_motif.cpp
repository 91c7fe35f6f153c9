/*
 * Draws the program's tank motif into box: the silo body as one outlined path, a mortar-coloured
 * rectangle rising from the cylinder's bottom to the fill fraction, then two legs to the box's
 * bottom edge. The painter's state is saved first and restored last, so the caller's pen, brush
 * and hints are left as they were.
 */
#include "ui/resources/tank_motif.h"

#include <QPainterPath>

namespace quarnel::ui {

void DrawTankMotif(QPainter& painter, const QRectF& box, double fill, const QColor& body, const QColor& mortar) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = box.width();
  const double h = box.height();
  // Cylinder in the upper 70 %, cone below it, legs to the ground.
  const QRectF cylinder(box.left() + 0.2 * w, box.top() + 0.05 * h, 0.6 * w, 0.5 * h);
  QPainterPath silo;
  silo.addRoundedRect(cylinder, 0.08 * w, 0.08 * w);
  QPolygonF cone;
  cone << cylinder.bottomLeft() << cylinder.bottomRight()
       << QPointF(box.left() + 0.56 * w, box.top() + 0.75 * h) << QPointF(box.left() + 0.44 * w, box.top() + 0.75 * h);
  silo.addPolygon(cone);
  // Winding fill with simplified() merges the rounded cylinder and the cone into one outline, so
  // the seam where they meet is not stroked.
  silo.setFillRule(Qt::WindingFill);

  // The outline is at least 1 px wide and grows with the box; a box 120 wide gets a 3 px pen.
  painter.setPen(QPen(body.darker(160), qMax(1.0, w / 40)));
  painter.setBrush(body);
  painter.drawPath(silo.simplified());

  // Fill outside 0..1 is clamped: 1.3 fills the whole cylinder and -0.2 draws nothing.
  const double level = qBound(0.0, fill, 1.0);
  // Inset 2 px on each side so the outline stays visible; with a box 100 high the cylinder is 50
  // high, so fill 0.4 gives a rectangle 20 high resting on the cylinder's bottom.
  const QRectF filled(cylinder.left() + 2, cylinder.bottom() - level * cylinder.height(), cylinder.width() - 4,
                      level * cylinder.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(mortar);
  painter.drawRect(filled);

  painter.setPen(QPen(body.darker(180), qMax(1.0, w / 30)));
  painter.drawLine(QPointF(cylinder.left() + 0.05 * w, cylinder.bottom()), QPointF(box.left() + 0.22 * w, box.bottom()));
  painter.drawLine(QPointF(cylinder.right() - 0.05 * w, cylinder.bottom()), QPointF(box.left() + 0.78 * w, box.bottom()));
  painter.restore();
}

}  // namespace quarnel::ui
