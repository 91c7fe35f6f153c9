/*
 * Turns an answer's samples and a shown time span into the pixel shapes of the history curve.
 * LayOutCurve always lays out the axes, ticks, grid and labels, even when the maximum is 0 or less
 * or the span is invalid. After that, PlaceSamples gives each sample an x, and samples heavier
 * than the maximum split the rest into runs, each run becoming one polyline. When samples in the
 * span outnumber the plot's pixel columns, every run is folded to at most four vertices per
 * column; otherwise every sample is a vertex, with a circle when there is room. DotAt searches the
 * targets gathered here for the sample under the pointer.
 */
#include "ui/views/history_curve/curve_geometry.h"

#include <algorithm>
#include <cmath>

#include "ui/views/history_curve/curve_reduction.h"

namespace quarnel::ui {

namespace history_curve {
namespace {

constexpr int kLeft = 70;
constexpr int kTop = 50;
constexpr int kRightMargin = 20;
constexpr int kBottomMargin = 40;
constexpr int kAxisGap = 3;
constexpr int kTickLength = 9;
constexpr int kValueSteps = 8;
constexpr int kLabelGap = 12;
constexpr int kLargestDot = 10;
constexpr int kSmallestDot = 4;
// Circles are drawn when samples stand at least this far apart on average.
constexpr int kDotRoom = 6;
constexpr int kTargetSize = 7;
// A pointer this close to a sample's box counts as on it.
constexpr int kHitSlack = 2;

// Weight 0 lies on the bottom edge and yMax on the top: with top 50, height 230 and yMax 800,
// weight 200 gives 50 + 230 - 57.5 = 222.5. Only reached after LayOutCurve has checked that yMax
// is above 0.
double YOfWeight(uint32_t weight, int32_t yMax, const QRect& plot) {
  return plot.top() + plot.height() - static_cast<double>(weight) / yMax * plot.height();
}

// A square of the given side centred on the rounded point: size 7 at (100, 100) spans 97 to 103.
QRect BoxAround(QPointF centre, int size) {
  const int x = static_cast<int>(std::lround(centre.x())) - size / 2;
  const int y = static_cast<int>(std::lround(centre.y())) - size / 2;
  return QRect(x, y, size, size);
}

// Both axes stand kAxisGap pixels outside the plot, so they never cover its black fill.
void LayOutAxesAndGrid(CurveLayout& layout, int32_t yMax, TimeSpan shown, int labelSpacing) {
  const QRect& plot = layout.plotArea;
  const int bottom = plot.top() + plot.height();
  const int right = plot.left() + plot.width();
  const int xAxisY = bottom + kAxisGap;
  const int yAxisX = plot.left() - kAxisGap;
  layout.axes.emplace_back(plot.left(), xAxisY, right, xAxisY);
  layout.axes.emplace_back(yAxisX, plot.top(), yAxisX, bottom);
  for (const TimeTick& tick : TimeTicks(shown, plot.width(), labelSpacing)) {
    const int x = static_cast<int>(std::lround(XOfTime(tick.seconds, shown, plot)));
    layout.axes.emplace_back(x, xAxisY, x, xAxisY + kTickLength);
    layout.grid.emplace_back(x, plot.top(), x, bottom);
    layout.timeLabels.push_back({QPoint(x, xAxisY + kTickLength + kAxisGap), tick.label,
                                 Qt::AlignHCenter | Qt::AlignTop});
  }
  // Nine value ticks, from the bottom (k = 0) to the top (k = 8); k = 0 gets no grid line because
  // the plot's bottom edge lies there. Labels are multiples of yMax / 8 rounded down, so yMax 1004
  // labels its top tick 1000.
  for (int k = 0; k <= kValueSteps; ++k) {
    const int y = bottom - static_cast<int>(std::lround(static_cast<double>(k) * plot.height() / kValueSteps));
    layout.axes.emplace_back(yAxisX, y, yAxisX - kTickLength, y);
    if (k > 0) layout.grid.emplace_back(plot.left(), y, right, y);
    layout.valueLabels.push_back(
        {QPoint(plot.left() - kLabelGap, y), QString::number(k * (yMax / kValueSteps)), Qt::AlignRight | Qt::AlignVCenter});
  }
}

// Every sample is a vertex; circles when they have room.
void LayOutEverySample(CurveLayout& layout, const std::vector<std::vector<PlacedSample>>& runs,
                       const std::vector<quarnel::WeightPoint>& points, int32_t yMax) {
  const QRect& plot = layout.plotArea;
  // Circles need an average of at least kDotRoom pixels per sample in the span: on a 510-pixel
  // plot, 145 samples leave 3 pixels each, so no circles; 50 samples leave 10 each, giving circles
  // of clamp(9, 4, 10) = 9.
  const bool withDots = layout.samplesInSpan > 0 && plot.width() / layout.samplesInSpan >= kDotRoom;
  const int dotSize =
      withDots ? std::clamp(plot.width() / layout.samplesInSpan - 1, kSmallestDot, kLargestDot) : 0;
  for (const std::vector<PlacedSample>& run : runs) {
    QPolygonF line;
    for (const PlacedSample& s : run) {
      const QPointF at(s.x, YOfWeight(points[static_cast<size_t>(s.index)].weightKg, yMax, plot));
      line << at;
      // Neighbours outside the span only carry the line to the edge; they get neither a circle nor
      // a target.
      if (!s.inSpan) continue;
      if (withDots) layout.dots.push_back({s.index, BoxAround(at, dotSize)});
      // Targets are at least kTargetSize wide, so samples drawn without circles can still be
      // pointed at.
      layout.targets.push_back({s.index, BoxAround(at, std::max(dotSize, kTargetSize))});
    }
    layout.lines.push_back(line);
  }
}

// One pixel column holds the first, lowest, highest and last sample of its
// samples, in the order they came.
void LayOutColumns(CurveLayout& layout, const std::vector<std::vector<PlacedSample>>& runs,
                   const std::vector<quarnel::WeightPoint>& points, int32_t yMax) {
  const QRect& plot = layout.plotArea;
  for (const std::vector<PlacedSample>& run : runs) {
    QPolygonF line;
    for (const ColumnSamples& c : ReduceToColumns(run, points, plot)) {
      // Every vertex of a column stands at the column's centre.
      const double x = plot.left() + c.column + 0.5;
      // The smaller index of the two extremes goes first.
      const int extremes[2] = {std::min(c.lowest, c.highest), std::max(c.lowest, c.highest)};
      for (int index : {c.first, extremes[0], extremes[1], c.last}) {
        const QPointF at(x, YOfWeight(points[static_cast<size_t>(index)].weightKg, yMax, plot));
        // A vertex equal to the previous one is skipped, so a flat column adds one vertex, not
        // four.
        if (line.isEmpty() || line.back() != at) line << at;
      }
      // Columns outside the plot come only from out-of-span neighbours: they add vertices but no
      // targets.
      if (c.column < 0 || c.column >= plot.width()) continue;
      // Only each column's lowest and highest sample can be pointed at, each with a 3-pixel box.
      for (int index : {c.lowest, c.highest})
        layout.targets.push_back(
            {index, BoxAround(QPointF(x, YOfWeight(points[static_cast<size_t>(index)].weightKg, yMax, plot)), 3)});
    }
    layout.lines.push_back(line);
  }
}

}  // namespace

QSize CurveExtent() { return QSize(600, 320); }

QRect PlotAreaOf(QSize page) {
  const QSize size = page.expandedTo(CurveExtent());
  // A page smaller than CurveExtent is treated as 600 × 320, which gives the plot (70, 50, 510,
  // 230).
  return QRect(kLeft, kTop, size.width() - kLeft - kRightMargin, size.height() - kTop - kBottomMargin);
}

CurveLayout LayOutCurve(const std::vector<quarnel::WeightPoint>& points, int32_t yMax, TimeSpan shown,
                        const QRect& plot, int labelSpacing) {
  CurveLayout layout;
  layout.plotArea = plot;
  LayOutAxesAndGrid(layout, yMax, shown, labelSpacing);
  // Past this point YOfWeight divides by yMax, so a maximum of 0 or less stops here with axes
  // only.
  if (yMax <= 0 || !shown.IsValid()) return layout;

  // Runs of samples not above the maximum; one above it breaks the line.
  std::vector<std::vector<PlacedSample>> runs(1);
  for (const PlacedSample& s : PlaceSamples(points, shown, plot)) {
    // Counted before the weight check, so heavy samples in the span also count towards circles and
    // reduction.
    if (s.inSpan) ++layout.samplesInSpan;
    if (points[static_cast<size_t>(s.index)].weightKg > static_cast<uint32_t>(yMax)) {
      if (!runs.back().empty()) runs.emplace_back();
      continue;
    }
    runs.back().push_back(s);
  }
  if (runs.back().empty()) runs.pop_back();
  // For example, 52,560 samples on a 1190-pixel plot are reduced, while 145 samples are not.
  layout.reduced = layout.samplesInSpan > plot.width();
  if (layout.reduced)
    LayOutColumns(layout, runs, points, yMax);
  else
    LayOutEverySample(layout, runs, points, yMax);
  return layout;
}

// Boxes are widened by kHitSlack on every side. The target whose box centre is nearest by
// Manhattan distance wins, and on a tie the earlier target is kept.
int DotAt(const CurveLayout& layout, QPoint pos) {
  int best = -1;
  int bestDistance = 0;
  for (const CurveDot& dot : layout.targets) {
    if (!dot.box.adjusted(-kHitSlack, -kHitSlack, kHitSlack, kHitSlack).contains(pos)) continue;
    const int distance = (dot.box.center() - pos).manhattanLength();
    if (best < 0 || distance < bestDistance) {
      best = dot.index;
      bestDistance = distance;
    }
  }
  return best;
}

QString PointDescription(const quarnel::WeightPoint& point) {
  const quarnel::CalendarTime& t = point.time;
  // Zero-padded date and time on the first line, and the weight as an unsigned number on the
  // second.
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d\n%u kg", t.year, t.month, t.day, t.hour, t.minute, t.second,
                           point.weightKg);
}

}  // namespace history_curve

}  // namespace quarnel::ui
