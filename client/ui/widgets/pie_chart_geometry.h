#pragma once
// Where the parts of a pie chart go, as plain arithmetic. Angles are whole
// degrees measured clockwise from 12 o'clock. Rectangles follow the
// (left, top, right, bottom) convention of the pie's bounding square: right
// and bottom lie one past the last pixel, so a square of side s starting at
// l ends at l + s.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace quarnel::ui {

namespace pie_chart {

// The pie square starts this far from the client's left edge.
constexpr int kLeftMargin = 30;
// Wedges wider than this carry their percentage.
constexpr int kMinLabelledSweep = 25;
// The gap between a legend text and its colour box.
constexpr int kLegendGap = 3;

// The angle brought into 0..359 (-30 becomes 330, 370 becomes 10).
int NormalizeAngle(int degrees);

// The point on the circle inscribed in pie at that angle; a label point lies
// at 3/5 of the radius. Coordinates are truncated toward zero.
QPoint PointAt(const QRect& pie, int degrees, bool labelPoint);

// The bounding square of the disk in a client rectangle: moved down by twice
// the title height, as large as the smaller side allows, 30 pixels from the
// left edge. Empty when nothing is left for it.
QRect PieSquare(const QRect& client, int titleHeight);

// The percentage a sweep stands for, "%.0f%%" of sweep × 100 / 360; empty
// when the wedge is too narrow to carry it.
QString PercentText(int sweep);

// Where the percentage of a wedge ending at endAngle is centred.
QPoint PercentCentre(const QRect& pie, int endAngle, int sweep);

// The top-left corner of a text of that size centred on a point.
QPoint CentredTopLeft(QPoint centre, QSize textSize);

// The colour box of the n-th labelled slice: a square of the text height
// against the client's right edge, one row per entry from the client's top.
QRect LegendBox(const QRect& client, int entry, int textHeight);

// The rectangle a legend name is right-aligned in: from the client's left
// edge to just before its colour box.
QRect LegendTextRect(const QRect& client, const QRect& box);

}  // namespace pie_chart

}  // namespace quarnel::ui
