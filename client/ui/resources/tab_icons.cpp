#include "ui/resources/tab_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/resources/tank_motif.h"

namespace quarnel::ui {

namespace {

using Painter = void (*)(QPainter&);

void Statistics(QPainter& p) {  // a pie with one slice out
  p.setBrush(QColor(70, 130, 200));
  p.drawPie(QRectF(1, 1, 10, 10), 90 * 16, 270 * 16);
  p.setBrush(QColor(230, 160, 40));
  p.drawPie(QRectF(1.8, 0.2, 10, 10), 0, 90 * 16);
}

void MapPin(QPainter& p) {
  QPainterPath pin;
  pin.moveTo(6, 11.5);
  pin.cubicTo(2, 7, 1.5, 5, 1.5, 4.5);
  pin.arcTo(QRectF(1.5, 0.5, 9, 8), 180, -180);
  pin.cubicTo(10.5, 5, 10, 7, 6, 11.5);
  p.setBrush(QColor(210, 50, 40));
  p.drawPath(pin);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(4.2, 2.7, 3.6, 3.6));
}

void User(QPainter& p) {
  p.setBrush(QColor(60, 120, 60));
  p.drawEllipse(QRectF(3.5, 0.5, 5, 5));
  p.drawChord(QRectF(1, 6, 10, 10), 0, 180 * 16);
}

void Dispensing(QPainter& p) {  // bars
  p.setBrush(QColor(200, 120, 30));
  p.drawRect(QRectF(1, 6, 2.5, 5));
  p.drawRect(QRectF(4.8, 3, 2.5, 8));
  p.drawRect(QRectF(8.5, 1, 2.5, 10));
}

void Level(QPainter& p) {  // a gauge with a filled lower half
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3, 0.5, 6, 11));
  p.setBrush(QColor(40, 150, 90));
  p.drawRect(QRectF(3, 6, 6, 5.5));
}

void Curve(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawLine(QPointF(1, 0.5), QPointF(1, 11));
  p.drawLine(QPointF(1, 11), QPointF(11.5, 11));
  QPainterPath line;
  line.moveTo(1.5, 9);
  line.cubicTo(4, 2, 6, 10, 11, 2);
  p.setPen(QPen(QColor(30, 90, 200), 1.5));
  p.drawPath(line);
}

// A list with a red first line: what is due first.
void Plan(QPainter& p) {
  p.setBrush(QColor(250, 250, 245));
  p.drawRect(QRectF(1.5, 0.5, 9, 11));
  p.setPen(QPen(QColor(200, 40, 40), 1.2));
  p.drawLine(QPointF(3.5, 3), QPointF(8.5, 3));
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  p.drawLine(QPointF(3.5, 9), QPointF(8.5, 9));
}

QPixmap Icon(Painter draw) {
  QPixmap icon(kTabIconSize, kTabIconSize);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 0.8));
  draw(p);
  return icon;
}

QPixmap DeviceIcon() {
  QPixmap icon(kTabIconSize, kTabIconSize);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  DrawTankMotif(p, QRectF(0, 0, kTabIconSize, kTabIconSize), 0.6, QColor(170, 170, 180), QColor(140, 100, 60));
  return icon;
}

}  // namespace

QList<QPixmap> DrawTabIcons() {
  return {Icon(Statistics), Icon(MapPin), DeviceIcon(), Icon(User), Icon(Dispensing), Icon(Level), Icon(Curve), Icon(Plan)};
}

}  // namespace quarnel::ui
