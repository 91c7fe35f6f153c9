/*
 * The map visit runs three stages chained by callbacks. It waits until the markers are placed and
 * settled, then asks the page for its counts and saves the fleet picture after a draw delay. Last,
 * it locates one tank and polls the page for its pop-up. done is handed down each stage and called
 * at the end of LocateOne, at once when no tank exists or kDrawMs after the pop-up report.
 */
#include "ui/tour/map_visit.h"

#include <QTimer>
#include <QVariant>
#include <memory>

#include "ui/tour/tour_wait.h"
#include "ui/views/map/map_view.h"
#include "ui/widgets/html_control.h"

namespace quarnel::ui {

namespace {

constexpr int kWaitLimitMs = 45000;
// Each picture that follows gets the page this long to draw.
constexpr int kDrawMs = 1000;

// The first tank by number that a cluster would colour red, else the first.
QString TankToLocate(const MapView& view) {
  // Tank numbers compare as strings, so "T10" comes before "T9".
  QString first;
  QString firstLow;
  for (const quarnel::TankMarker& marker : view.Markers()) {
    const QString tankNo = QString::fromStdString(marker.tankNo);
    if (first.isEmpty() || tankNo < first) first = tankNo;
    if (quarnel::NeedsMaterialCheck(marker.state) && (firstLow.isEmpty() || tankNo < firstLow)) firstLow = tankNo;
  }
  return firstLow.isEmpty() ? first : firstLow;
}

void LocateOne(MapView& view, TourGuide& guide, std::function<void()> done) {
  const QString tankNo = TankToLocate(view);
  if (tankNo.isEmpty()) {
    done();
    return;
  }
  view.Locate(tankNo);
  // The flag lives in a shared pointer, so the page's answer callback and every copy of the poll
  // that TourWaitUntil makes read and write the same value.
  auto popupOpen = std::make_shared<bool>(false);
  TourWaitUntil(
      &view, kWaitLimitMs,
      [&view, popupOpen] {
        view.HtmlCtrl()->CallJsFunction(QStringLiteral("locatedPopupOpen"), {},
                                        [popupOpen](const QVariant& open) { *popupOpen = open.toBool(); });
        return *popupOpen;
      },
      [&view, &guide, tankNo, done](bool open) {
        guide.Report(open ? QStringLiteral("view 地图: located %1, its pop-up open").arg(tankNo)
                          : QStringLiteral("view 地图: locating %1 opened no pop-up").arg(tankNo));
        // The extra delay lets the page draw the pop-up before done lets the tour take its
        // picture.
        QTimer::singleShot(kDrawMs, &view, done);
      });
}

// Every tank as the first placing shows it; the picture is the fleet.
void ShowFleet(MapView& view, TourGuide& guide, std::function<void()> done) {
  view.HtmlCtrl()->CallJsFunction(QStringLiteral("fleetInView"), {}, [&view, &guide, done](const QVariant& answer) {
    const QVariantList counts = answer.toList();
    // The count line is reported only when the page answers with exactly two numbers; the picture
    // is saved either way.
    if (counts.size() == 2) {
      guide.Report(QStringLiteral("view 地图: %1 markers, %2 in view").arg(counts[0].toInt()).arg(counts[1].toInt()));
    }
    QTimer::singleShot(kDrawMs, &view, [&view, &guide, done] {
      guide.Save(*view.window(), QStringLiteral("map-fleet"));
      LocateOne(view, guide, done);
    });
  });
}

}  // namespace

void VisitMap(MapView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kWaitLimitMs, [&view] { return view.MarkersPlaced() && view.Settled(); },
      [&view, &guide, done](bool) { ShowFleet(view, guide, done); });
}

}  // namespace quarnel::ui
