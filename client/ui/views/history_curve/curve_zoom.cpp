/*
 * Computes the next shown span of the curve's time axis from the current one and the full span,
 * with pixels turned into seconds by TimeAtX. Every path that changes the span ends in KeptInside,
 * which keeps the result within the full span.
 */
#include "ui/views/history_curve/curve_zoom.h"

#include <algorithm>
#include <cmath>

namespace quarnel::ui {

namespace history_curve {

namespace {

// Moves a span of at most the full length inside the full span.
TimeSpan KeptInside(TimeSpan span, TimeSpan full) {
  if (span.Length() >= full.Length()) return full;
  if (span.from < full.from) return TimeSpan{full.from, full.from + span.Length()};
  if (span.to > full.to) return TimeSpan{full.to - span.Length(), full.to};
  return span;
}

}  // namespace

TimeSpan ZoomedAround(TimeSpan shown, int64_t anchor, double factor, TimeSpan full) {
  // !(factor > 0) also turns away NaN.
  if (!shown.IsValid() || !full.IsValid() || !(factor > 0)) return shown;
  // Bounded by the full length, so clamp's low bound never exceeds its high bound.
  const int64_t shortest = std::min(kShortestZoomSeconds, full.Length());
  const int64_t length =
      std::clamp(static_cast<int64_t>(std::llround(static_cast<double>(shown.Length()) * factor)), shortest,
                 full.Length());
  anchor = std::clamp(anchor, shown.from, shown.to);
  const double share = static_cast<double>(anchor - shown.from) / static_cast<double>(shown.Length());
  // The anchor keeps its share. A day anchored at 6 h with factor 0.5 gives length 12 h and share
  // 0.25, so from is 6 h - 3 h = 3 h.
  const int64_t from = anchor - static_cast<int64_t>(std::llround(share * static_cast<double>(length)));
  return KeptInside(TimeSpan{from, from + length}, full);
}

TimeSpan ZoomedByWheel(TimeSpan shown, const QRect& plot, double x, int notches, TimeSpan full) {
  if (notches == 0) return shown;
  // The factor is 0.8 to the power of notches, so each negative notch grows the span by 1.25.
  return ZoomedAround(shown, TimeAtX(x, shown, plot), std::pow(kWheelZoomFactor, notches), full);
}

TimeSpan DraggedSpan(TimeSpan shown, const QRect& plot, int x0, int x1, TimeSpan full) {
  const int left = std::clamp(std::min(x0, x1), plot.left(), plot.left() + plot.width());
  const int right = std::clamp(std::max(x0, x1), plot.left(), plot.left() + plot.width());
  if (right - left < kShortestDragPixels || !shown.IsValid() || !full.IsValid()) return shown;
  TimeSpan dragged{TimeAtX(left, shown, plot), TimeAtX(right, shown, plot)};
  const int64_t shortest = std::min(kShortestZoomSeconds, full.Length());
  // A drag shorter than the shortest zoom widens about its centre.
  if (dragged.Length() < shortest) {
    const int64_t centre = dragged.from + dragged.Length() / 2;
    dragged = TimeSpan{centre - shortest / 2, centre - shortest / 2 + shortest};
  }
  return KeptInside(dragged, full);
}

}  // namespace history_curve

}  // namespace quarnel::ui
