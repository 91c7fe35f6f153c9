#pragma once
// Where everything of the history curve stands, in pixels of the page, y
// growing downwards: the black plot area, the axes with their ticks, the
// time and value labels, the gold line through every sample of the shown
// span with a circle on each when they have room, and the dotted grid that
// is drawn last. Painting only draws these shapes.
#include <QLine>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "ui/views/history_curve/curve_time_axis.h"

namespace quarnel::ui {

namespace history_curve {

inline const QString kNoHistoryText = QStringLiteral("该时段没有历史数据");

// A label at an anchor, aligned to it as alignment says (centred under a
// tick, right of a value line).
struct CurveText {
  QPoint anchor;
  QString text;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// A sample the pointer can point at: its index in the answer and its box.
struct CurveDot {
  int index = 0;
  QRect box;
};

struct CurveLayout {
  QRect plotArea;
  std::vector<QLine> axes;  // both axes and their ticks
  std::vector<CurveText> timeLabels;
  std::vector<CurveText> valueLabels;
  std::vector<QPolygonF> lines;  // one per run of samples not above the maximum
  std::vector<CurveDot> dots;     // drawn circles
  std::vector<CurveDot> targets;  // what a tooltip can describe
  std::vector<QLine> grid;
  QString message;  // over the plot, e.g. for an empty answer
  int samplesInSpan = 0;
  bool reduced = false;  // more samples than pixel columns
};

// The smallest page the curve is drawn on: it fills the pane above the
// status list without a scroll bar.
QSize CurveExtent();
// The plot area of a page of that size: 70 pixels left for the value labels,
// 50 above for the controls, 40 below for the time labels.
QRect PlotAreaOf(QSize page);

// The layout of the samples of an answer over the shown span. A sample
// heavier than the maximum is left out and breaks the line; a maximum of 0
// or less draws no samples. Samples outside the span are not drawn, but the
// line runs on to the edge towards the nearest of them.
CurveLayout LayOutCurve(const std::vector<quarnel::WeightPoint>& points, int32_t yMax, TimeSpan shown,
                        const QRect& plot, int labelSpacing);

// The sample under pos, nearest first; -1 for none.
int DotAt(const CurveLayout& layout, QPoint pos);

// The full time and the weight of a point, for its tooltip.
QString PointDescription(const quarnel::WeightPoint& point);

}  // namespace history_curve

}  // namespace quarnel::ui
