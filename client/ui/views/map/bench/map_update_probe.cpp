// map_update_probe: what the map costs the user-interface thread with 629
// tanks, and how soon the markers are on screen when the map is shown again.
//
//  - update: every tank's state changes in one snapshot (and then 10 of
//    them): the thread time of the view's handling of the snapshot plus its
//    call into the page, and the wall time until the page has drawn a frame
//    with the change;
//  - return: the map is hidden while another view is shown, tanks change
//    meanwhile, and it is shown again: the time from show() until the page
//    has drawn a frame with every marker. Once for the kept view (as the
//    main window does now) and once for a new view on a new page (as it did
//    before).
//
//   xvfb-run -a build/bin/map_update_probe [runs]
//
// (with QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" as root).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "ui/model/core.h"
#include "ui/views/map/map_view.h"
#include "ui/views/map/tests/map_world.h"
#include "ui/widgets/html_control.h"
#include "ui/widgets/web_engine_setup.h"

using namespace quarnel::ui;

namespace {

constexpr int kTanks = 629;

double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::vector<map_testing::MapTank> Tanks(int lowEvery) {
  std::vector<map_testing::MapTank> tanks;
  for (int i = 0; i < kTanks; ++i) {
    char tankNo[16];
    std::snprintf(tankNo, sizeof tankNo, "BJ-%03d", i);
    const bool low = lowEvery > 0 && i % lowEvery == 0;
    tanks.push_back({tankNo, 39.70 + 0.02 * (i / 25), 116.10 + 0.025 * (i % 25), "测试工地", "测试公司",
                     low ? 500 : 5000, 1000, i % 11 != 0});
  }
  return tanks;
}

void Pump(const std::function<bool()>& done, int limitMs = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
}

QVariant Ask(MapView& view, const QString& script) {
  QVariant result;
  bool answered = false;
  view.HtmlCtrl()->page()->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    answered = true;
  });
  Pump([&] { return answered; });
  return result;
}

// Waits until the page has drawn a frame after everything it was given so
// far and holds the markers wanted.
void WaitForDrawnMarkers(MapView& view, int wanted) {
  Ask(view, QStringLiteral("window.drawn = false; requestAnimationFrame(function () { "
                           "requestAnimationFrame(function () { window.drawn = true; }); }); true"));
  for (;;) {
    const QVariantList answer =
        Ask(view, QStringLiteral("[window.drawn === true, tankMarkerCount()]")).toList();
    if (answer.size() == 2 && answer[0].toBool() && answer[1].toInt() >= wanted) return;
  }
}

// Stamps the thread time at the start of every event the loop hands out
// (not the ones sent from inside another), so that a handler can tell how
// long its own event has taken so far.
class StampingApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_++ == 0) eventStartMs = ThreadMs();
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    return handled;
  }
  double eventStartMs = 0;

 private:
  int depth_ = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  PrepareWebEngine();
  StampingApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

  map_testing::MapWorld world(Tanks(0));
  // Around the view's own handling of a snapshot: connected before the view
  // and after it, so the two stamps hold only the view's slot between them.
  double slotStart = 0;
  double slotMs = 0;
  QObject::connect(&*world, &Core::devicesChanged, [&] { slotStart = ThreadMs(); });
  MapView view(*world, nullptr, [](QWidget*, const QString&) {});
  QObject::connect(&*world, &Core::devicesChanged, [&] { slotMs = ThreadMs() - slotStart; });
  // The call into the page runs in an event of its own right after: its
  // time up to the signal that ends it.
  double flushMs = 0;
  QObject::connect(&view, &MapView::markersSent, [&] { flushMs = ThreadMs() - application.eventStartMs; });
  view.resize(1280, 720);
  view.show();
  Pump([&] { return view.MarkersPlaced() && view.Settled(); });
  WaitForDrawnMarkers(view, kTanks);

  for (const int changed : {kTanks, 10}) {
    std::vector<double> thread, handling, calling, wall;
    for (int run = 0; run < runs; ++run) {
      // Alternately every tank, or every 63rd (10 tanks), low and back.
      const int lowEvery = changed == kTanks ? 1 : 63;
      QElapsedTimer sincePublished;
      sincePublished.start();
      world.Publish(Tanks(run % 2 == 0 ? lowEvery : 0));
      Pump([&] { return view.Settled(); });
      thread.push_back(slotMs + flushMs);
      handling.push_back(slotMs);
      calling.push_back(flushMs);
      WaitForDrawnMarkers(view, kTanks);
      wall.push_back(static_cast<double>(sincePublished.elapsed()));
    }
    std::printf(
        "update of %d changed markers: %.2f ms on the UI thread (median of %d: the snapshot %.2f, the call into the "
        "page %.2f), drawn %.0f ms after the refresh began\n",
        changed, Median(thread), runs, Median(handling), Median(calling), Median(wall));
  }

  // Back to the map: the kept view.
  std::vector<double> kept;
  for (int run = 0; run < runs; ++run) {
    view.hide();
    world.Publish(Tanks(run % 2 == 0 ? 5 : 0));
    Pump([&] { return false; }, 200);
    QElapsedTimer sinceShown;
    sinceShown.start();
    view.show();
    Pump([&] { return view.Settled(); });
    WaitForDrawnMarkers(view, kTanks);
    kept.push_back(static_cast<double>(sinceShown.elapsed()));
  }
  std::printf("back to the map, kept view: markers drawn %.0f ms after show (median of %d)\n", Median(kept), runs);

  // Back to the map: a new view on a new page each time.
  std::vector<double> fresh;
  for (int run = 0; run < std::min(runs, 3); ++run) {
    QElapsedTimer sinceMade;
    sinceMade.start();
    MapView again(*world, nullptr, [](QWidget*, const QString&) {});
    again.resize(1280, 720);
    again.show();
    Pump([&] { return again.MarkersPlaced() && again.Settled(); });
    WaitForDrawnMarkers(again, kTanks);
    fresh.push_back(static_cast<double>(sinceMade.elapsed()));
  }
  std::printf("back to the map, new view: markers drawn %.0f ms after it was made (median of %zu)\n", Median(fresh),
              fresh.size());
  std::fflush(stdout);
  return 0;
}
