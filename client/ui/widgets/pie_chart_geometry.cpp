#include "ui/widgets/pie_chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace quarnel::ui {

namespace pie_chart {

int NormalizeAngle(int degrees) {
  const int reduced = degrees % 360;
  return reduced < 0 ? reduced + 360 : reduced;
}

QPoint PointAt(const QRect& pie, int degrees, bool labelPoint) {
  const double left = pie.x();
  const double top = pie.y();
  const double right = pie.x() + pie.width();
  const double bottom = pie.y() + pie.height();
  const double theta = NormalizeAngle(degrees) * 3.1415926535 / 180;
  double radius = (bottom - top) * 0.5;
  if (labelPoint) radius = radius * 3 / 5;
  const double x = (left + right) * 0.5 + radius * std::sin(theta);
  const double y = (top + bottom) * 0.5 - radius * std::cos(theta);
  return QPoint(static_cast<int>(x), static_cast<int>(y));
}

QRect PieSquare(const QRect& client, int titleHeight) {
  const int left = client.x();
  const int top = client.y() + 2 * std::max(0, titleHeight);
  const int right = client.x() + client.width();
  const int bottom = client.y() + client.height();
  const int side = std::max(0, std::min(right - left, bottom - top));
  return QRect(left + kLeftMargin, top, side, side);
}

QString PercentText(int sweep) {
  if (sweep <= kMinLabelledSweep) return {};
  return QString::asprintf("%.0f%%", sweep * 100.0 / 360.0);
}

QPoint PercentCentre(const QRect& pie, int endAngle, int sweep) {
  return PointAt(pie, endAngle - sweep / 2, true);
}

QPoint CentredTopLeft(QPoint centre, QSize textSize) {
  return QPoint(centre.x() - textSize.width() / 2, centre.y() - textSize.height() / 2);
}

QRect LegendBox(const QRect& client, int entry, int textHeight) {
  const int right = client.x() + client.width();
  return QRect(right - textHeight, client.y() + entry * textHeight, textHeight, textHeight);
}

QRect LegendTextRect(const QRect& client, const QRect& box) {
  return QRect(QPoint(client.x(), box.y()), QPoint(box.x() - kLegendGap - 1, box.y() + box.height() - 1));
}

}  // namespace pie_chart

}  // namespace quarnel::ui
