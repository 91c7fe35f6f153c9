// One paint of the history curve into an image of a 1280-pixel page, as the
// view paints it: the samples of the view's answer laid out and drawn. A day
// of 145 samples (each with its circle) and a year of ten-minute samples
// (52,560, reduced to one pixel column each). Goal: at most 2 ms for the day.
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

static void BM_PaintCurve(benchmark::State& state) {
  FakeCore fake({{"A01", "公司", "工地"}});
  std::vector<quarnel::WeightPoint> points;
  for (int i = 0; i < state.range(0); ++i)
    points.push_back(curve_testing::Point(static_cast<uint32_t>(20000 + 150 * (i % 17)), i));
  HistoryCurveView view(*fake);
  view.Page()->resize(1280, 600);
  view.ShowAnswer(points);
  QImage image(view.Page()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    history_curve::PaintCurve(painter, view.CurrentCurve().layout, Qt::black);
  }
  state.counters["dots"] = static_cast<double>(view.CurrentCurve().layout.dots.size());
}
BENCHMARK(BM_PaintCurve)->Arg(145)->Arg(52560)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
