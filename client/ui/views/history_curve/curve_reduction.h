#pragma once
// Which samples of an answer the history curve places, and how many samples
// become one pixel column when there are more samples than pixels: the first,
// the last, the lowest and the highest of each column, so a peak a single
// sample high still shows.
#include <QRect>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "ui/views/history_curve/curve_time_axis.h"

namespace quarnel::ui {

namespace history_curve {

// A sample with its x on the plot; index counts in the answer.
struct PlacedSample {
  int index = 0;
  int64_t seconds = 0;
  double x = 0;
  bool inSpan = true;  // false: the neighbour just outside, for the line to the edge
};

// The samples with a known time inside the span in time order (answer order
// among equal times), with the nearest sample before and after the span.
std::vector<PlacedSample> PlaceSamples(const std::vector<quarnel::WeightPoint>& points, TimeSpan span,
                                       const QRect& plot);

// The samples of one pixel column, as indices into the answer.
struct ColumnSamples {
  int column = 0;  // x - plot left, rounded down
  int first = 0;
  int last = 0;
  int lowest = 0;
  int highest = 0;

  friend bool operator==(const ColumnSamples&, const ColumnSamples&) = default;
};

// One entry per pixel column that holds samples, left to right; the samples
// are in time order.
std::vector<ColumnSamples> ReduceToColumns(const std::vector<PlacedSample>& samples,
                                           const std::vector<quarnel::WeightPoint>& points, const QRect& plot);

}  // namespace history_curve

}  // namespace quarnel::ui
