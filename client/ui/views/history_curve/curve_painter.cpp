#include "ui/views/history_curve/curve_painter.h"

#include <QPainter>

namespace quarnel::ui {

namespace history_curve {

void PaintCurve(QPainter& painter, const CurveLayout& layout, const QColor& textColour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(layout.plotArea, Qt::black);

  painter.setPen(QPen(Qt::black, 1));
  painter.drawLines(layout.axes.data(), static_cast<int>(layout.axes.size()));

  painter.setPen(textColour);
  const int lineHeight = painter.fontMetrics().height();
  for (const std::vector<CurveText>* labels : {&layout.timeLabels, &layout.valueLabels})
    for (const CurveText& label : *labels)
      painter.drawText(QRect(label.topLeft, QSize(200, lineHeight)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       label.text);

  painter.setPen(QPen(kCurveGold, 1));
  painter.setBrush(kCurveGold);
  for (const CurveDot& dot : layout.dots) painter.drawEllipse(dot.box);
  painter.drawLines(layout.joins.data(), static_cast<int>(layout.joins.size()));

  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(layout.grid.data(), static_cast<int>(layout.grid.size()));
  painter.restore();
}

}  // namespace history_curve

}  // namespace quarnel::ui
