/*
 * A widget that asks its frame source for a fresh layout at every paint and every tooltip, passing
 * its current plot area and label spacing, so no layout outlives a resize. Painting draws that
 * layout and, while a left-button drag is under way, a translucent shade across the dragged x
 * range. The wheel, a drag and a double click inside the plot become the signals wheelTurned,
 * spanDragged and zoomResetAsked. dragFrom_ is set only while a drag is under way.
 */
#include "ui/views/history_curve/curve_page.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "ui/views/history_curve/curve_painter.h"

namespace quarnel::ui {

namespace {
// A wheel notch turns 15 degrees, counted in eighths.
constexpr int kNotch = 120;
// White at alpha 60 of 255, so the curve stays visible under the shade.
const QColor kDragShade(255, 255, 255, 60);
}  // namespace

CurvePage::CurvePage(FrameSource source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
  setMinimumSize(history_curve::CurveExtent());
}

QRect CurvePage::PlotArea() const { return history_curve::PlotAreaOf(size()); }

int CurvePage::LabelSpacing() const {
  // The width of a time label of this shape plus two average characters, e.g. 70 + 2 × 7 = 84
  // pixels.
  return fontMetrics().horizontalAdvance(QStringLiteral("00.00-00:00")) + fontMetrics().averageCharWidth() * 2;
}

CurveFrame CurvePage::Frame() const { return source_(PlotArea(), LabelSpacing()); }

bool CurvePage::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const CurveFrame frame = Frame();
  const int index = history_curve::DotAt(frame.layout, help->pos());
  if (index < 0) {
    QToolTip::hideText();
    // With no sample under the pointer, any tooltip still shown is hidden; the event still counts
    // as handled.
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), history_curve::PointDescription(frame.points[static_cast<size_t>(index)]),
                       this);
  }
  return true;
}

void CurvePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect plot = PlotArea();
  history_curve::PaintCurve(painter, Frame().layout, palette().color(QPalette::WindowText));
  if (dragFrom_) {
    const int left = std::min(*dragFrom_, dragTo_);
    painter.fillRect(QRect(left, plot.top(), std::abs(dragTo_ - *dragFrom_), plot.height()), kDragShade);
  }
}

void CurvePage::wheelEvent(QWheelEvent* event) {
  if (!PlotArea().contains(event->position().toPoint())) return QWidget::wheelEvent(event);
  // Partial deltas add up until they reach a notch: three events of 40 make one notch. Division
  // truncates towards zero, so -130 gives -1 notch with -10 left over.
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / kNotch;
  wheelRest_ -= notches * kNotch;
  if (notches != 0) emit wheelTurned(event->position().x(), notches);
  event->accept();
}

void CurvePage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !PlotArea().contains(event->position().toPoint()))
    return QWidget::mousePressEvent(event);
  // Only the start has to lie inside the plot; later positions are not clamped to it.
  dragFrom_ = event->position().toPoint().x();
  dragTo_ = *dragFrom_;
}

void CurvePage::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return QWidget::mouseMoveEvent(event);
  dragTo_ = event->position().toPoint().x();
  // Repaints so the shade follows the pointer.
  update();
}

void CurvePage::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragFrom_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int from = *dragFrom_;
  // Cleared before the repaint and the signal, so the shade is gone and a listener sees no drag
  // under way.
  dragFrom_.reset();
  update();
  emit spanDragged(from, event->position().toPoint().x());
}

void CurvePage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !PlotArea().contains(event->position().toPoint()))
    return QWidget::mouseDoubleClickEvent(event);
  // The first press of a double click has already started a drag; this cancels it.
  dragFrom_.reset();
  emit zoomResetAsked();
}

}  // namespace quarnel::ui
