// One paint of a statistics-sized pie chart with a title, six labelled
// slices and their percentages, through the control's off-screen image.
// Goal: at most 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "ui/widgets/pie_chart.h"

using namespace quarnel::ui;

static void BM_PieChartPaint(benchmark::State& state) {
  PieChart chart;
  chart.resize(283, 146);
  chart.SetTitle(QStringLiteral("工地分布"));
  const int sweeps[] = {100, 80, 60, 50, 40, 30};
  const QColor colours[] = {QColor(48, 110, 190), QColor(46, 160, 67), QColor(230, 140, 20),
                            QColor(140, 80, 160), QColor(30, 150, 170), QColor(150, 150, 150)};
  for (int i = 0; i < 6; ++i) chart.AddPiece(sweeps[i], colours[i], Qt::white, QStringLiteral("朝阳望京 %1").arg(i));
  chart.RecalcLayout();
  QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // What a paint event does: paint into an off-screen image, copy it out.
    QImage buffer(chart.size(), QImage::Format_ARGB32_Premultiplied);
    {
      QPainter offscreen(&buffer);
      chart.PaintChart(offscreen);
    }
    QPainter(&target).drawImage(0, 0, buffer);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PieChartPaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
