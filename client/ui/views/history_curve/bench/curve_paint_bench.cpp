// One paint of the history curve with 50 points into an image of the view's
// size, as the view paints it: the samples read from the data center, laid
// out and drawn. Goal: at most 2 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "core/datacenter/command_codes.h"
#include "protocol/byte_order.h"
#include "ui/views/history_curve/curve_painter.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/history_curve/tests/curve_samples.h"
#include "ui/views/tests/fake_data_center.h"

using namespace quarnel::ui;

using namespace views_testing;

static void BM_PaintCurve50(benchmark::State& state) {
  FakeDataCenter dc({{"A01", "公司", "工地"}});
  std::vector<uint8_t> data(24 * 50, 0);
  for (int i = 0; i < 50; ++i) {
    const quarnel::WeightSample sample = curve_testing::Sample(static_cast<uint32_t>(20000 + 150 * (i % 17)), i);
    pelmark::PutU32(data.data() + 24 * i + 12, sample.weightKg);
    sample.time.Write(data.data() + 24 * i + 16);
  }
  quarnel::testing::QueueAnswer(pelmark::CMD_WEIGHT_HISTORY, 0, data);
  (*dc).PollAnswers();
  HistoryCurveView view(*dc);
  view.OnNotification(quarnel::NOTIFY_WEIGHT_HISTORY);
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
