#pragma once
// The page of the history view under its controls: paints the curve its
// source lays out for the page's plot area at each paint, shows the time and
// weight of a sample under the pointer as a tooltip, and turns the wheel, a
// span dragged across the plot and a double click into zoom requests.
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "ui/views/history_curve/curve_geometry.h"

namespace quarnel::ui {

struct CurveFrame {
  std::vector<quarnel::WeightPoint> points;  // every sample of the answer
  history_curve::CurveLayout layout;
};

class CurvePage : public QWidget {
  Q_OBJECT
 public:
  using FrameSource = std::function<CurveFrame(const QRect& plot, int labelSpacing)>;
  CurvePage(FrameSource source, QWidget* parent = nullptr);

  // Where the plot stands on the page now.
  QRect PlotArea() const;
  // The least distance between two time labels in this page's font.
  int LabelSpacing() const;
  CurveFrame Frame() const;

 signals:
  void wheelTurned(double x, int notches);
  void spanDragged(int x0, int x1);
  void zoomResetAsked();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  FrameSource source_;
  std::optional<int> dragFrom_;
  int dragTo_ = 0;
  int wheelRest_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace quarnel::ui
