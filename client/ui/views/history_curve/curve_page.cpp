#include "ui/views/history_curve/curve_page.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/views/history_curve/curve_painter.h"

namespace quarnel::ui {

CurvePage::CurvePage(FrameSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
  setMinimumSize(history_curve::CurveExtent());
}

bool CurvePage::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const CurveFrame frame = source_();
  const int index = history_curve::DotAt(frame.layout, help->pos());
  if (index < 0) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), history_curve::PointDescription(frame.points[static_cast<size_t>(index)]),
                       this);
  }
  return true;
}

void CurvePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  history_curve::PaintCurve(painter, source_().layout, palette().color(QPalette::WindowText));
}

}  // namespace quarnel::ui
