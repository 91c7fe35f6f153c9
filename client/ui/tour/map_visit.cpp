#include "ui/tour/map_visit.h"

#include <QTimer>
#include <QVariant>

#include "ui/tour/tour_wait.h"
#include "ui/views/map/map_view.h"
#include "ui/widgets/html_control.h"

namespace quarnel::ui {

namespace {

constexpr int kWaitLimitMs = 45000;
// The picture that follows shows every tank: the page gets this long to draw.
constexpr int kDrawMs = 1000;

void CountMarkers(MapView& view, TourGuide& guide, std::function<void()> done) {
  view.HtmlCtrl()->CallJsFunction(QStringLiteral("fitTanks"));
  view.HtmlCtrl()->CallJsFunction(QStringLiteral("tankMarkerCount"), {}, [&view, &guide, done](const QVariant& count) {
    guide.Report(QStringLiteral("view 地图: %1 markers").arg(count.toInt()));
    QTimer::singleShot(kDrawMs, &view, done);
  });
}

}  // namespace

void VisitMap(MapView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kWaitLimitMs, [&view] { return view.MarkersPlaced() && view.Settled(); },
      [&view, &guide, done](bool) { CountMarkers(view, guide, done); });
}

}  // namespace quarnel::ui
