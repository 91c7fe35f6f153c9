// The remaining-level view with 629 devices, shown: "刷新" (the filters
// applied again, nothing rebuilt), a new device snapshot in which every tile
// changes, and a filter choice that hides half the tiles and shows them
// again; each until the view has painted. Goal: at most 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/tests/fake_core.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

constexpr int kDevices = 629;
// Every odd-numbered device belongs to this company, so choosing it leaves 314 of the 629 tiles
// and hides the other 315.
const std::string kNorth = "金隅干混砂浆有限公司";

// Tank numbers BJ-0 to BJ-628, split between two companies on one site.
std::vector<TestDevice> Devices() {
  std::vector<TestDevice> devices;
  for (int i = 0; i < kDevices; ++i)
    devices.push_back({"BJ-" + std::to_string(i), i % 2 ? kNorth : "京西建设集团", "首钢园", 250 * (i % 120), 30000,
                       4000, true});
  return devices;
}

// A snapshot as the core publishes it, every remaining weight moved by step.
quarnel::DeviceSnapshotPtr Shifted(const quarnel::DeviceSnapshot& from, int step) {
  // The copy keeps every other field; only the revision and the weights move. A weight of 29750
  // wraps to 0, and with step 250 no weight returns to its old value, so all 629 rows count as
  // changed in one run.
  auto next = std::make_shared<quarnel::DeviceSnapshot>(from);
  next->revision = from.revision + 1;
  for (quarnel::DeviceRow& row : next->rows) row.remaining = (row.remaining + step) % 30000;
  return next;
}

// Builds the view over the fake core's devices, shows it at 1400×800 and lets one event pass, so
// the first layout and paint are done before any timing starts.
struct ShownView {
  FakeCore core{Devices()};
  std::unique_ptr<LevelView> view;
  ShownView() {
    core.Refresh();
    view = std::make_unique<LevelView>(*core);
    view->resize(1400, 800);
    view->show();
    QCoreApplication::processEvents();
  }
};

}  // namespace

static void BM_LevelRefresh629(benchmark::State& state) {
  ShownView shown;
  // Both filters are still at "所有", so SetFilters finds nothing changed and returns; each
  // iteration times the click and one event pass.
  for (auto _ : state) {
    shown.view->RefreshButton()->click();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(shown.view->TileCount());
  }
  state.counters["tiles"] = shown.view->TileCount();
}
BENCHMARK(BM_LevelRefresh629)->Unit(benchmark::kMillisecond);

static void BM_LevelNewSnapshot629(benchmark::State& state) {
  ShownView shown;
  quarnel::DeviceSnapshotPtr snapshot = shown.core->Devices();
  for (auto _ : state) {
    // Building the next snapshot is kept out of the timing.
    state.PauseTiming();
    snapshot = Shifted(*snapshot, 250);
    state.ResumeTiming();
    // The signal is emitted just as the core would send it, so the model and the banner update
    // through the view's own connections.
    emit shown.core->devicesChanged(snapshot);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(shown.view->TileCount());
  }
  state.counters["tiles"] = shown.view->TileCount();
}
BENCHMARK(BM_LevelNewSnapshot629)->Unit(benchmark::kMillisecond);

static void BM_LevelFilterHalfAndBack629(benchmark::State& state) {
  ShownView shown;
  // Opening the popup lets the view fill the company list from the snapshot; until then the list
  // holds only "所有" and findText would give -1.
  shown.view->CompanyFilter()->showPopup();
  shown.view->CompanyFilter()->hidePopup();
  const int north = shown.view->CompanyFilter()->findText(QString::fromStdString(kNorth));
  for (auto _ : state) {
    // Index 0 is "所有", so each iteration filters down to 314 tiles and back to all 629.
    shown.view->CompanyFilter()->setCurrentIndex(north);
    shown.view->RefreshButton()->click();
    QCoreApplication::processEvents();
    shown.view->CompanyFilter()->setCurrentIndex(0);
    shown.view->RefreshButton()->click();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(shown.view->TileCount());
  }
  state.counters["tiles"] = shown.view->TileCount();
}
BENCHMARK(BM_LevelFilterHalfAndBack629)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is built, so the variable has to be set first;
  // offscreen runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
