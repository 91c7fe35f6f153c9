#include "ui/resources/status_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace quarnel::ui {

namespace {

QPixmap Blank() {
  QPixmap icon(kStatusIconSize, kStatusIconSize);
  icon.fill(Qt::transparent);
  return icon;
}

QPixmap Disc(const QColor& colour, bool tick) {
  QPixmap icon = Blank();
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (tick) {
    QPainterPath mark;
    mark.moveTo(4.5, 8.5);
    mark.lineTo(7, 11);
    mark.lineTo(11.5, 5.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
  } else {
    p.drawPoint(QPointF(8, 8));
  }
  return icon;
}

QPixmap Warning(const QColor& colour) {
  QPixmap icon = Blank();
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF triangle;
  triangle << QPointF(8, 1) << QPointF(15, 14.5) << QPointF(1, 14.5);
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  p.drawPolygon(triangle);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
  p.drawPoint(QPointF(8, 12.3));
  return icon;
}

}  // namespace

QList<QPixmap> DrawStatusIcons() {
  return {Disc(QColor(55, 170, 55), false), Warning(QColor(190, 10, 10)), Disc(QColor(200, 140, 30), true)};
}

}  // namespace quarnel::ui
