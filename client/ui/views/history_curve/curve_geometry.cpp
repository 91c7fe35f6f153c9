#include "ui/views/history_curve/curve_geometry.h"

#include <algorithm>

#include "ui/views/history_curve/y_axis_maximum.h"

namespace quarnel::ui {

namespace history_curve {
namespace {

constexpr int kLeft = 70;
constexpr int kTop = 50;
constexpr int kRight = 1222;
constexpr int kBottom = 460;
constexpr int kHeight = kBottom - kTop;  // 410
constexpr int kXAxisY = 463;
constexpr int kYAxisX = 67;
constexpr int kTickStepX = 48;
constexpr int kTickStepY = 51;
constexpr int kXTicks = 25;
constexpr int kYTicks = 9;
constexpr int kPointStepX = 24;
constexpr int kFirstPointX = 65;
constexpr int kLabelY = 475;
constexpr int kRadius = 5;
// A pointer this close to a circle counts as on it.
constexpr int kHitSlack = 2;

QString LongTimeLabel(const quarnel::CalendarTime& t) {
  return QString::asprintf("%02d.%02d-%02d:%02d", t.month, t.day, t.hour, t.minute);
}

QString ShortTimeLabel(const quarnel::CalendarTime& t) { return QString::asprintf("%02d:%02d", t.hour, t.minute); }

}  // namespace

// The 50th point stands at x 1241, right of the plot area.
QSize CurveExtent() { return QSize(kFirstPointX + kPointStepX * (kMaxPoints - 1) + 2 * kRadius + 10, kLabelY + 25); }

CurveLayout LayOutCurve(const std::vector<quarnel::WeightPoint>& points, int32_t yMax) {
  CurveLayout layout;
  layout.plotArea = QRect(kLeft, kTop, kRight - kLeft, kBottom - kTop);

  layout.axes.reserve(2 + kXTicks + kYTicks);
  layout.axes.emplace_back(kLeft, kXAxisY, kRight, kXAxisY);
  for (int k = 0; k < kXTicks; ++k)
    layout.axes.emplace_back(kLeft + kTickStepX * k, kXAxisY, kLeft + kTickStepX * k, 472);
  layout.axes.emplace_back(kYAxisX, kTop, kYAxisX, kBottom);
  for (int k = 0; k < kYTicks; ++k) layout.axes.emplace_back(kYAxisX, kTop + kTickStepY * k, 58, kTop + kTickStepY * k);

  const int count = static_cast<int>(std::min<size_t>(points.size(), kMaxPoints));
  // Tick i stands under point 2i and carries its time.
  for (int i = 0; i < kXTicks && 2 * i < count; ++i) {
    const quarnel::CalendarTime& time = points[static_cast<size_t>(2 * i)].time;
    if (i == 0)
      layout.timeLabels.push_back({QPoint(26, kLabelY), LongTimeLabel(time)});
    else
      layout.timeLabels.push_back({QPoint(66 + kTickStepX * i, kLabelY), ShortTimeLabel(time)});
  }

  for (int k = 0; k < kYTicks; ++k)
    layout.valueLabels.push_back({QPoint(25, 450 - kTickStepY * k), QString::number(k * (yMax / 8))});

  if (yMax > 0) {
    bool anyDrawn = false;
    int lastY = 0;
    for (int k = 0; k < count; ++k) {
      const uint32_t weight = points[static_cast<size_t>(k)].weightKg;
      if (weight > static_cast<uint32_t>(yMax)) continue;
      const int x = kFirstPointX + kPointStepX * k;
      const int y = static_cast<int>(kBottom - static_cast<double>(weight) / yMax * kHeight);
      layout.dots.push_back({k, QRect(x, y - kRadius, 2 * kRadius, 2 * kRadius)});
      if (k >= 1 && anyDrawn) layout.joins.emplace_back(x - 19, lastY, x + kRadius, y);
      anyDrawn = true;
      lastY = y;
    }
  }

  for (int k = 0; k < 8; ++k) layout.grid.emplace_back(kLeft, kTop + kTickStepY * k, kRight, kTop + kTickStepY * k);
  for (int k = 0; k < 24; ++k) layout.grid.emplace_back(kLeft + kTickStepX * k, kTop, kLeft + kTickStepX * k, kBottom);
  return layout;
}

int DotAt(const CurveLayout& layout, QPoint pos) {
  for (const CurveDot& dot : layout.dots)
    if (dot.box.adjusted(-kHitSlack, -kHitSlack, kHitSlack, kHitSlack).contains(pos)) return dot.index;
  return -1;
}

QString PointDescription(const quarnel::WeightPoint& point) {
  const quarnel::CalendarTime& t = point.time;
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d\n%u kg", t.year, t.month, t.day, t.hour, t.minute, t.second,
                           point.weightKg);
}

}  // namespace history_curve

}  // namespace quarnel::ui
