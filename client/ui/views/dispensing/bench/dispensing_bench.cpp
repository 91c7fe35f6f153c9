// The dispensing view at its limits, 500 tanks by 45 days: showing an answer
// (copy from the data center, table rebuilt and painted; goal 10 ms) and
// exporting it to a CSV file (goal 20 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "core/datacenter/command_codes.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "ui/views/dispensing/dispensing_table_model.h"
#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/tests/fake_data_center.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

constexpr int kTanks = 500;
constexpr int kDays = 45;

// A full answer decoded into the data center.
std::unique_ptr<FakeDataCenter> FullDataCenter() {
  std::vector<TestDevice> devices;
  for (int i = 0; i < kTanks; ++i) devices.push_back({"罐" + std::to_string(i), "公司", "工地"});
  auto dc = std::make_unique<FakeDataCenter>(devices);
  std::vector<uint8_t> data(8 + 8 * kTanks + 4 * kTanks * kDays, 0);
  pelmark::PutI32(data.data(), kTanks);
  pelmark::PutI32(data.data() + 4, kDays);
  for (int i = 0; i < kTanks; ++i) pelmark::WriteGbkFieldLossy(data.data() + 8 + 8 * i, 8, "罐" + std::to_string(i));
  for (int k = 0; k < kTanks * kDays; ++k) pelmark::PutI32(data.data() + 8 + 8 * kTanks + 4 * k, 2000 + k % 14000);
  quarnel::testing::QueueAnswer(pelmark::CMD_DISPENSING_SUMMARY, 0, data);
  (**dc).PollAnswers();
  return dc;
}

}  // namespace

static void BM_ShowDispensing500x45(benchmark::State& state) {
  auto dc = FullDataCenter();
  DispensingView view(**dc);
  view.resize(1300, 700);
  view.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    view.OnNotification(quarnel::NOTIFY_DISPENSING);
    view.Table()->viewport()->repaint();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = view.Model().rowCount();
  state.counters["columns"] = view.Model().columnCount();
}
BENCHMARK(BM_ShowDispensing500x45)->Unit(benchmark::kMillisecond);

static void BM_ExportDispensing500x45(benchmark::State& state) {
  auto dc = FullDataCenter();
  DispensingView view(**dc);
  view.OnNotification(quarnel::NOTIFY_DISPENSING);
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
