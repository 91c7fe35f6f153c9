// map_placing_probe: the map view with 629 positioned tanks over the client
// core and the in-process link. Once the page has loaded, the link's device
// table becomes ready and the core refreshes the devices as the main
// window's clock makes it; the probe reports the time from then until the
// page holds the last marker, the longest gap between two ticks of a 1 ms timer in that time
// (the longest stall of the event loop), and the resident memory of the
// program and of its browser processes with the map shown.
//
//   xvfb-run -a build/bin/map_placing_probe [runs]
//
// (with QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" as root).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/views/map/map_view.h"
#include "ui/views/map/tests/map_world.h"
#include "ui/widgets/html_control.h"
#include "ui/widgets/web_engine_setup.h"

using namespace quarnel::ui;

namespace {

constexpr int kTanks = 629;

// Times every event the loop hands out (not the ones sent from inside
// another): the longest of them is the longest the window could not answer
// because of work on its thread, whatever else the machine was doing.
class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_++ > 0) {
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    QElapsedTimer clock;
    clock.start();
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    longestEventMs = std::max(longestEventMs, clock.elapsed());
    return handled;
  }
  qint64 longestEventMs = 0;

 private:
  int depth_ = 0;
};

std::vector<map_testing::MapTank> Tanks() {
  std::vector<map_testing::MapTank> tanks;
  for (int i = 0; i < kTanks; ++i) {
    char tankNo[16];
    std::snprintf(tankNo, sizeof tankNo, "BJ-%03d", i);
    // A grid of about 25 x 25 around the centre of Beijing.
    tanks.push_back({tankNo, 39.70 + 0.02 * (i / 25), 116.10 + 0.025 * (i % 25), "测试工地", "测试公司",
                     i % 7 == 0 ? 500 : 5000, 1000, i % 11 != 0});
  }
  return tanks;
}

long KibibytesOf(const QString& statusFile) {
  QFile status(statusFile);
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

// The resident memory of the process and of all its descendants.
std::pair<long, long> ResidentKibibytes() {
  const long own = KibibytesOf(QStringLiteral("/proc/self/status"));
  QList<qint64> family{QCoreApplication::applicationPid()};
  long children = 0;
  bool grew = true;
  while (grew) {
    grew = false;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
      bool numeric = false;
      const qint64 pid = entry.toLongLong(&numeric);
      if (!numeric || family.contains(pid)) continue;
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      const QByteArray text = stat.readAll();
      const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
      if (fields.size() > 1 && family.contains(fields[1].toLongLong())) {
        family << pid;
        children += KibibytesOf(QStringLiteral("/proc/%1/status").arg(pid));
        grew = true;
      }
    }
  }
  return {own, children};
}

int MarkerCount(MapView& view) {
  int count = -1;
  bool answered = false;
  view.HtmlCtrl()->CallJsFunction(QStringLiteral("tankMarkerCount"), {}, [&](const QVariant& value) {
    count = value.toInt();
    answered = true;
  });
  while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareWebEngine();
  TimedApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

  {
    // What comes before the page is involved: the device refresh up to the
    // published snapshot.
    map_testing::MapWorld world(Tanks(), {}, false);
    QElapsedTimer clock;
    clock.start();
    world.Publish();
    std::printf("device refresh of %d tanks up to the published snapshot: %lld ms\n", kTanks,
                static_cast<long long>(clock.elapsed()));
  }

  for (int run = 1; run <= runs; ++run) {
    map_testing::MapWorld world(Tanks(), {}, false);
    MapView view(*world, nullptr, [](QWidget*, const QString&) {});
    view.resize(1280, 720);
    view.show();
    while (!view.PageReady()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QElapsedTimer sinceReady;
    QElapsedTimer sinceTick;
    qint64 longestStallMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longestStallMs = std::max(longestStallMs, sinceTick.restart());
    });
    // The same measure over 2 s of the shown page before: what the machine
    // itself costs.
    sinceTick.start();
    ticker.start(1);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    ticker.stop();
    const qint64 idleStallMs = longestStallMs;
    longestStallMs = 0;
    application.longestEventMs = 0;
    sinceReady.start();
    world.fake->client->PeriodicRefresh();
    sinceTick.start();
    ticker.start(1);
    // Checked after every batch the page is given.
    int onPage = 0;
    qint64 placingTickMs = -1;
    while (onPage < kTanks && sinceReady.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      if (placingTickMs < 0 && view.MarkersPlaced()) placingTickMs = sinceReady.elapsed();
      if (view.MarkersPlaced() && view.Settled()) onPage = MarkerCount(view);
    }
    const qint64 placedMs = sinceReady.elapsed();
    const qint64 longestEventMs = application.longestEventMs;
    ticker.stop();
    std::printf(
        "run %d: %d markers %lld ms after the device refresh began (%lld ms after the first placing); "
        "longest event-loop stall %lld ms (%lld ms idle before), longest single event %lld ms\n",
        run, onPage, static_cast<long long>(placedMs), static_cast<long long>(placedMs - placingTickMs),
        static_cast<long long>(longestStallMs), static_cast<long long>(idleStallMs),
        static_cast<long long>(longestEventMs));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const auto [own, browser] = ResidentKibibytes();
    std::printf("run %d: resident memory with the map shown: program %ld MiB, browser processes %ld MiB\n", run,
                own / 1024, browser / 1024);
    std::fflush(stdout);
  }
  return 0;
}
