#pragma once
// Where everything of the history curve stands, in pixels of the view, y
// growing downwards: the black plot area, the axes with their ticks, the
// time and value labels, the gold points with the lines joining them, and
// the dotted grid that is drawn last. Painting only draws these shapes.
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/datacenter/weight_history_query.h"

namespace quarnel::ui {

namespace history_curve {

struct CurveText {
  QPoint topLeft;
  QString text;
};

// A drawn point: its index in the answer and the box its circle fills.
struct CurveDot {
  int index = 0;
  QRect box;
};

struct CurveLayout {
  QRect plotArea;
  std::vector<QLine> axes;  // both axes and their ticks
  std::vector<CurveText> timeLabels;
  std::vector<CurveText> valueLabels;
  std::vector<CurveDot> dots;
  std::vector<QLine> joins;
  std::vector<QLine> grid;
};

// The size of the view's drawing: the plot and its labels with a margin.
QSize CurveExtent();

// The layout for the first 50 points and a Y maximum. A point heavier than
// the maximum is left out with the line to it; the next drawn point is
// joined from the height of the last drawn one. A maximum of 0 or less draws
// no points at all.
CurveLayout LayOutCurve(const std::vector<quarnel::WeightPoint>& points, int32_t yMax);

// The drawn point under pos, -1 for none.
int DotAt(const CurveLayout& layout, QPoint pos);

// The full time and the weight of a point, for its tooltip.
QString PointDescription(const quarnel::WeightPoint& point);

}  // namespace history_curve

}  // namespace quarnel::ui
