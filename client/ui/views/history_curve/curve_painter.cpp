/*
 * Paints a finished CurveLayout, working out no positions of its own. The layers are drawn in a
 * fixed order: plot fill, axes, labels, the clipped line and circles, the grid, then the message.
 * Each later layer lands on top of the earlier ones.
 */
#include "ui/views/history_curve/curve_painter.h"

#include <QPainter>

namespace quarnel::ui {

namespace history_curve {

namespace {

// Labels are anchored at a point; this is room enough for any of them.
constexpr int kLabelRoom = 200;

// A kLabelRoom-wide box placed by alignment: a right-aligned label anchored at (58, 100) with line
// height 16 gets (-142, 92, 200, 16), so its text ends at the anchor.
QRect LabelRect(const CurveText& label, int lineHeight) {
  int x = label.anchor.x();
  int y = label.anchor.y();
  if (label.alignment & Qt::AlignHCenter) x -= kLabelRoom / 2;
  if (label.alignment & Qt::AlignRight) x -= kLabelRoom;
  if (label.alignment & Qt::AlignVCenter) y -= lineHeight / 2;
  return QRect(x, y, kLabelRoom, lineHeight);
}

}  // namespace

void PaintCurve(QPainter& painter, const CurveLayout& layout, const QColor& textColour) {
  painter.save();
  // Without antialiasing, the one-pixel axes, grid and line land on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(layout.plotArea, Qt::black);

  painter.setPen(QPen(Qt::black, 1));
  painter.drawLines(layout.axes.data(), static_cast<int>(layout.axes.size()));

  painter.setPen(textColour);
  const int lineHeight = painter.fontMetrics().height();
  for (const std::vector<CurveText>* labels : {&layout.timeLabels, &layout.valueLabels})
    for (const CurveText& label : *labels)
      painter.drawText(LabelRect(label, lineHeight), static_cast<int>(label.alignment) | Qt::TextDontClip, label.text);

  // The line runs on towards samples just outside the span: keep it inside.
  painter.save();
  // The clip keeps the segments to the out-of-span neighbours inside the plot.
  painter.setClipRect(layout.plotArea);
  painter.setPen(QPen(kCurveGold, 1));
  for (const QPolygonF& line : layout.lines) painter.drawPolyline(line);
  painter.setBrush(kCurveGold);
  for (const CurveDot& dot : layout.dots) painter.drawEllipse(dot.box);
  // Drops the clip and the gold pen and brush before the grid is drawn.
  painter.restore();

  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(layout.grid.data(), static_cast<int>(layout.grid.size()));

  if (!layout.message.isEmpty()) {
    painter.setPen(Qt::white);
    painter.drawText(layout.plotArea, Qt::AlignCenter, layout.message);
  }
  // Gives the caller back the pen, brush and render hint it had before.
  painter.restore();
}

}  // namespace history_curve

}  // namespace quarnel::ui
