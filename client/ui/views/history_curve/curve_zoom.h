#pragma once
// Zooming the history curve's time axis: by the wheel around the moment under
// the pointer, and to a span dragged across the plot. The shown span never
// leaves the full span and is never shorter than a minute.
#include <QRect>

#include "ui/views/history_curve/curve_time_axis.h"

namespace quarnel::ui {

namespace history_curve {

inline constexpr int64_t kShortestZoomSeconds = 60;
// One notch of the wheel shows this share of the span (or its inverse).
inline constexpr double kWheelZoomFactor = 0.8;
// A drag narrower than this is a click, not a span.
inline constexpr int kShortestDragPixels = 5;

// The span scaled by factor (< 1 zooms in) so that anchor keeps its place.
TimeSpan ZoomedAround(TimeSpan shown, int64_t anchor, double factor, TimeSpan full);
// The span of wheel notches (positive: away from the operator, zooms in) at x.
TimeSpan ZoomedByWheel(TimeSpan shown, const QRect& plot, double x, int notches, TimeSpan full);
// The span between two x of the plot (either order); the shown span again
// when the drag is too narrow to mean one.
TimeSpan DraggedSpan(TimeSpan shown, const QRect& plot, int x0, int x1, TimeSpan full);

}  // namespace history_curve

}  // namespace quarnel::ui
