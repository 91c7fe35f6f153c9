#pragma once
// PieChart: a pie chart painted by the control itself. A grey disk, one
// wedge per slice clockwise from the start angle (12 o'clock at 0), the
// percentage inside every wedge wider than 25 degrees, a legend of colour
// boxes with right-aligned names along the right edge, a black outline and
// the title in the top-left corner. Dragging with the left button turns the
// pie by one degree per pixel.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

// One slice. The percentage is derived from the sweep alone; the control does
// not scale the sweeps to a full circle.

namespace quarnel::ui {

struct PieChartPiece {
  QColor colour;
  QColor textColour;
  int sweep = 0;
  // The legend name; an empty label puts no legend entry.
  QString label;
};

class PieChart : public QWidget {
  Q_OBJECT
 public:
  static constexpr QColor kBackgroundColour{168, 168, 168};
  static constexpr QColor kBorderColour{0, 0, 0};
  static constexpr int kTitleFontHeight = 18;
  static constexpr int kLegendFontHeight = 16;

  explicit PieChart(QWidget* parent = nullptr);

  // --- owner operations ---------------------------------------------------
  void Reset();
  void AddPiece(int sweep, const QColor& colour, const QColor& textColour, const QString& label);
  // The new title moves the pie once the geometry is computed again.
  void SetTitle(const QString& title);
  // Measures the title and places the pie square in the client area.
  void RecalcLayout();

  int StartAngle() const { return startAngle_; }
  QRect PieRect() const { return pieRect_; }
  int TitleHeight() const { return titleHeight_; }
  QString Title() const { return title_; }
  const std::vector<PieChartPiece>& Pieces() const { return pieces_; }
  const QFont& TitleFont() const { return titleFont_; }
  const QFont& LegendFont() const { return legendFont_; }

  // Paints the whole chart (also the button-face background) on a painter
  // over the client area.
  void PaintChart(QPainter& painter);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int startAngle_ = 0;
  std::vector<PieChartPiece> pieces_;
  QFont titleFont_;
  QFont legendFont_;
  QString title_;
  int titleHeight_ = 0;
  bool dragging_ = false;
  QPoint lastMouse_;
  QRect pieRect_;
};

}  // namespace quarnel::ui
