// The dispensing view at its limits, 500 tanks by 45 days: showing an answer
// (copy from the answer's table, table rebuilt and painted; goal 10 ms) and
// exporting it to a CSV file (goal 20 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/datacenter/dispensing_summary.h"
#include "core/datacenter/tests/report_answers.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/dispensing/frozen_columns_table.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

constexpr int kTanks = 500;
constexpr int kDays = 45;

// A full answer as the core decodes it.
std::unique_ptr<quarnel::DispensingTable> FullTable() {
  std::vector<std::string> labels;
  std::vector<std::vector<int32_t>> amounts(kTanks, std::vector<int32_t>(kDays));
  for (int i = 0; i < kTanks; ++i) labels.push_back("罐" + std::to_string(i));
  // Amount k of the answer (day by day) is 2000 + k % 14000.
  for (int k = 0; k < kTanks * kDays; ++k)
    amounts[static_cast<size_t>(k % kTanks)][static_cast<size_t>(k / kTanks)] = 2000 + k % 14000;
  const std::vector<uint8_t> data = quarnel::testing::DispensingAnswerData(labels, kDays, amounts);
  auto table = std::make_unique<quarnel::DispensingTable>();
  table->Decode(data.data(), data.size());
  return table;
}

}  // namespace

static void BM_ShowDispensing500x45(benchmark::State& state) {
  FakeCore fake({});
  const auto table = FullTable();
  DispensingView view(*fake);
  view.resize(1300, 700);
  view.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    view.ShowAnswer(*table);
    view.Table()->viewport()->repaint();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = view.Model().rowCount();
  state.counters["columns"] = view.Model().columnCount();
}
BENCHMARK(BM_ShowDispensing500x45)->Unit(benchmark::kMillisecond);

static void BM_ExportDispensing500x45(benchmark::State& state) {
  FakeCore fake({});
  DispensingView view(*fake);
  view.ShowAnswer(*FullTable());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("打料历史.csv"));
  for (auto _ : state) {
    const QString reason = view.ExportTable(path);
    if (!reason.isEmpty()) state.SkipWithError(reason.toStdString().c_str());
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_ExportDispensing500x45)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
