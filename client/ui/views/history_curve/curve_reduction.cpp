/*
 * Prepares an answer's samples for the curve in two steps. PlaceSamples drops samples without a
 * usable time, sorts the rest by time, keeps those inside the span plus one neighbour on each
 * side, and gives each an x. ReduceToColumns then folds one run of placed samples into one entry
 * per pixel column, keeping answer indices so weights and tooltips can be looked up later.
 */
#include "ui/views/history_curve/curve_reduction.h"

#include <algorithm>
#include <cmath>

namespace quarnel::ui {

namespace history_curve {

std::vector<PlacedSample> PlaceSamples(const std::vector<quarnel::WeightPoint>& points, TimeSpan span,
                                       const QRect& plot) {
  std::vector<PlacedSample> timed;
  timed.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    if (const std::optional<int64_t> t = SecondsOf(points[i].time)) timed.push_back({static_cast<int>(i), *t, 0, true});
  // A stable sort keeps answer order among equal times.
  std::stable_sort(timed.begin(), timed.end(),
                   [](const PlacedSample& a, const PlacedSample& b) { return a.seconds < b.seconds; });
  if (!span.IsValid()) return {};
  // Both ends of the span are inclusive: times 10, 20, 30, 40 with span 20 to 30 keep 20 and 30,
  // and 10 and 40 become the neighbours.
  const auto begin = std::lower_bound(timed.begin(), timed.end(), span.from,
                                      [](const PlacedSample& s, int64_t t) { return s.seconds < t; });
  const auto end = std::upper_bound(timed.begin(), timed.end(), span.to,
                                    [](int64_t t, const PlacedSample& s) { return t < s.seconds; });
  std::vector<PlacedSample> placed;
  placed.reserve(static_cast<size_t>(end - begin) + 2);
  if (begin != timed.begin()) placed.push_back(*(begin - 1));
  if (!placed.empty()) placed.back().inSpan = false;
  placed.insert(placed.end(), begin, end);
  if (end != timed.end()) {
    placed.push_back(*end);
    placed.back().inSpan = false;
  }
  for (PlacedSample& s : placed) s.x = XOfTime(s.seconds, span, plot);
  return placed;
}

std::vector<ColumnSamples> ReduceToColumns(const std::vector<PlacedSample>& samples,
                                           const std::vector<quarnel::WeightPoint>& points, const QRect& plot) {
  std::vector<ColumnSamples> columns;
  auto weight = [&points](int index) { return points[static_cast<size_t>(index)].weightKg; };
  for (const PlacedSample& s : samples) {
    // The right edge belongs to the last column of the plot.
    int column = static_cast<int>(std::floor(s.x - plot.left()));
    // Only in-span samples are clamped, so one exactly on the right edge joins the last column,
    // while neighbours keep columns outside the plot.
    if (s.inSpan) column = std::clamp(column, 0, std::max(0, plot.width() - 1));
    // Consecutive samples in the same column merge; a change of column starts a new entry.
    if (columns.empty() || columns.back().column != column) {
      columns.push_back({column, s.index, s.index, s.index, s.index});
      continue;
    }
    ColumnSamples& c = columns.back();
    c.last = s.index;
    // Strict comparisons keep the earlier of two equal weights.
    if (weight(s.index) < weight(c.lowest)) c.lowest = s.index;
    if (weight(s.index) > weight(c.highest)) c.highest = s.index;
  }
  return columns;
}

}  // namespace history_curve

}  // namespace quarnel::ui
