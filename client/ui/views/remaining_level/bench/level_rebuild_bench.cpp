// A rebuild ("刷新") of the remaining-level view with 629 devices over the
// in-process link: device refresh, layout, and a caption and bar per tile
// made and shown. Goal: at most 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "ui/views/remaining_level/level_view.h"
#include "ui/views/tests/fake_data_center.h"

using namespace quarnel::ui;

using namespace views_testing;

static void BM_LevelRebuild629(benchmark::State& state) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < 629; ++i)
    devices.push_back({"BJ-" + std::to_string(i), i % 2 ? "金隅干混砂浆有限公司" : "京西建设集团", "首钢园",
                       250 * (i % 120), 30000, 4000, true});
  FakeDataCenter dc(devices);
  LevelView view(*dc);
  view.resize(1400, 800);
  view.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    view.BuildTiles();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view.TileCount());
  }
  state.counters["tiles"] = view.TileCount();
}
BENCHMARK(BM_LevelRebuild629)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
