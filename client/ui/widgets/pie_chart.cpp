#include "ui/widgets/pie_chart.h"

#include <QFontMetrics>
#include <algorithm>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "ui/widgets/pie_chart_geometry.h"

namespace quarnel::ui {

namespace {

// Arial where it is installed, otherwise a font of the same build; the CJK
// fallback carries the Chinese names.
const QStringList kFamilies = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                               QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};

// A font whose line (ascent plus descent) is cellHeight pixels high, as a
// positive font height asks for.
QFont CellHeightFont(int cellHeight) {
  QFont font;
  font.setFamilies(kFamilies);
  font.setPixelSize(cellHeight);
  const int measured = QFontMetrics(font).height();
  if (measured > cellHeight) font.setPixelSize(std::max(1, cellHeight * cellHeight / measured));
  return font;
}

// Qt counts angles counter-clockwise from 3 o'clock in sixteenths of a degree.
int QtAngle(int clockwiseFromTop) { return (90 - clockwiseFromTop) * 16; }

}  // namespace

PieChart::PieChart(QWidget* parent)
    : QWidget(parent), titleFont_(CellHeightFont(kTitleFontHeight)), legendFont_(CellHeightFont(kLegendFontHeight)) {
  setCursor(Qt::CrossCursor);
  // Every pixel is painted from the off-screen image: nothing to erase.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PieChart::Reset() { pieces_.clear(); }

void PieChart::AddPiece(int sweep, const QColor& colour, const QColor& textColour, const QString& label) {
  pieces_.push_back({colour, textColour, sweep, label});
}

void PieChart::SetTitle(const QString& title) { title_ = title; }

void PieChart::RecalcLayout() {
  titleHeight_ = title_.isEmpty() ? 0 : QFontMetrics(titleFont_).size(Qt::TextSingleLine, title_).height();
  pieRect_ = pie_chart::PieSquare(rect(), titleHeight_);
}

void PieChart::PaintChart(QPainter& painter) {
  using namespace pie_chart;
  if (pieRect_.isEmpty()) RecalcLayout();
  const QRect client = rect();
  painter.fillRect(client, palette().color(QPalette::Button));

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBackgroundColour);
  painter.drawEllipse(pieRect_);

  painter.setRenderHint(QPainter::Antialiasing, false);

  painter.setFont(legendFont_);
  const QFontMetrics legend(legendFont_);
  int angle = startAngle_;
  int legendEntry = 0;
  for (const PieChartPiece& piece : pieces_) {
    angle += piece.sweep;
    painter.setPen(Qt::NoPen);
    painter.setBrush(piece.colour);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPie(pieRect_, QtAngle(NormalizeAngle(angle)), piece.sweep * 16);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (!piece.label.isEmpty()) {
      const int height = legend.height();
      const QRect box = LegendBox(client, legendEntry, height);
      painter.fillRect(box, piece.colour);
      qDrawWinPanel(&painter, box, palette(), true);
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(LegendTextRect(client, box), Qt::AlignRight | Qt::AlignVCenter, piece.label);
      ++legendEntry;
    }
    const QString percent = PercentText(piece.sweep);
    if (!percent.isEmpty()) {
      const QSize size(legend.horizontalAdvance(percent), legend.height());
      painter.setPen(piece.textColour);
      painter.drawText(QRect(CentredTopLeft(PercentCentre(pieRect_, angle, piece.sweep), size), size),
                       Qt::AlignLeft | Qt::AlignTop, percent);
    }
  }

  // A one-pixel line through the centres of the pixels just inside the square.
  painter.setPen(QPen(kBorderColour, 1));
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.drawEllipse(QRectF(pieRect_).adjusted(0.5, 0.5, -0.5, -0.5));

  painter.setRenderHint(QPainter::Antialiasing, false);

  if (!title_.isEmpty()) {
    painter.setFont(titleFont_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(1, 1), client.bottomRight()), Qt::AlignLeft | Qt::AlignTop, title_);
  }
}

void PieChart::paintEvent(QPaintEvent*) {
  QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter offscreen(&buffer);
    PaintChart(offscreen);
  }
  QPainter(this).drawImage(0, 0, buffer);
}

void PieChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RecalcLayout();
}

void PieChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  lastMouse_ = event->position().toPoint();
}

void PieChart::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPoint at = event->position().toPoint();
  startAngle_ += at.x() - lastMouse_.x();
  lastMouse_ = at;
  update(pieRect_);
}

void PieChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
}

}  // namespace quarnel::ui
