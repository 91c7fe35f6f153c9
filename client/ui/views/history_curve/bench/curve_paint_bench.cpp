// One paint of the history curve with 50 points into an image of the view's
// size, as the view paints it: the points of the view's answer laid out and
// drawn. Goal: at most 2 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "ui/views/history_curve/curve_painter.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/history_curve/tests/curve_points.h"
#include "ui/views/tests/fake_core.h"

using namespace quarnel::ui;

using namespace views_testing;

static void BM_PaintCurve50(benchmark::State& state) {
  FakeCore fake({{"A01", "公司", "工地"}});
  std::vector<quarnel::WeightPoint> points;
  for (int i = 0; i < 50; ++i) points.push_back(curve_testing::Point(static_cast<uint32_t>(20000 + 150 * (i % 17)), i));
  HistoryCurveView view(*fake);
  view.ShowAnswer(points);
  QImage image(view.Page()->minimumSize(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    history_curve::PaintCurve(painter, view.CurrentCurve().layout, Qt::black);
  }
  state.counters["points"] = static_cast<double>(view.CurrentCurve().layout.dots.size());
}
BENCHMARK(BM_PaintCurve50)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
