#pragma once
// The page of the history view under its controls: paints the curve of
// whatever points and Y maximum its source gives at each paint, and shows
// the time and weight of a point under the pointer as a tooltip.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "ui/views/history_curve/curve_geometry.h"

namespace quarnel::ui {

struct CurveFrame {
  std::vector<quarnel::WeightPoint> points;  // the first 50 at most
  history_curve::CurveLayout layout;
};

class CurvePage : public QWidget {
  Q_OBJECT
 public:
  using FrameSource = std::function<CurveFrame()>;
  CurvePage(FrameSource source, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  FrameSource source_;
};

}  // namespace quarnel::ui
