// One 2-second refresh of the device view with 629 devices in the local
// table on SQLCipher, as built (the store's revision, then the rows read and
// the model updated in place under a table view) and the plain way (every
// row read, deleted and re-inserted cell by cell into a QTableWidget), with
// nothing changed and with every row changed. Prints the ratios of the
// medians at the end. Goals: nothing changed at least 100 times faster than
// the plain way; every row changed within 5 ms and faster than it.
#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_rows_source.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

namespace {

constexpr int kDevices = 629;
const std::string kOrder = "公司名称";

std::vector<int> AllColumns() {
  std::vector<int> columns;
  for (int c = 0; c < kDeviceListColumnCount; ++c) columns.push_back(c);
  return columns;
}

// The local table with 629 devices and two sets of live values to switch
// between, so that every switch changes every row.
class LocalTable {
 public:
  LocalTable() {
    store_ = std::make_shared<quarnel::DeviceStore>();
    ok_ = store_->OpenDeviceStore(dir_.path() / "DataBase" / "Database.db", "Trv8Lq2Wm5Zc");
    for (auto& bytes : rounds_) bytes.resize(kDevices * pelmark::kGprsBaseInfoSize);
    for (int i = 0; i < kDevices; ++i) {
      for (int round = 0; round < 2; ++round) {
        quarnel::test::LiveRecord r;
        r.WithId(quarnel::test::TestId(static_cast<uint16_t>(i))).Tank("T" + std::to_string(i));
        r.Company("华北砂浆" + std::to_string(i % 17)).Site("望京工地").Address("朝阳区望京街道");
        r.Remaining(1000 * round + i).AlarmWeight(500).Online(1).Phone("010-88886666");
        r.X(116.4f + 0.001f * i).Y(39.9f - 0.001f * i * round);
        std::copy(r.data(), r.data() + pelmark::kGprsBaseInfoSize,
                  rounds_[round].begin() + i * pelmark::kGprsBaseInfoSize);
      }
    }
    ok_ = ok_ && store_->UpdateLiveValuesBatch(rounds_[0].data(), kDevices);
  }
  bool ok() const { return ok_; }
  std::shared_ptr<quarnel::DeviceStore> store() const { return store_; }
  // Every row changes.
  bool ChangeAll() { return store_->UpdateLiveValuesBatch(rounds_[next_++ % 2].data(), kDevices); }

 private:
  quarnel::test::TempDir dir_;
  std::shared_ptr<quarnel::DeviceStore> store_;
  std::vector<uint8_t> rounds_[2];
  unsigned next_ = 1;
  bool ok_ = false;
};

LocalTable& Table() {
  static LocalTable table;
  return table;
}

// The view as built: the model under a table view, fed by the row source.
struct BuiltView {
  DeviceRowsSource source{Table().store()};
  DeviceListModel model;
  ReportTable list;
  BuiltView() {
    model.SetColumns(AllColumns());
    list.setModel(&model);
    list.resize(1200, 700);
    list.show();
    model.SetRows(source.Read(kOrder));
  }
  void Refresh() {
    if (auto rows = source.ReadIfChanged(kOrder)) model.SetRows(std::move(*rows));
  }
};

// The plain way: read every row, delete every row, insert every cell.
struct PlainView {
  QTableWidget table;
  PlainView() {
    table.setColumnCount(kDeviceListColumnCount + 1);
    table.resize(1200, 700);
    table.show();
  }
  void Refresh() {
    std::vector<quarnel::DeviceRecord> rows;
    Table().store()->LoadDevices(rows, kOrder);
    table.setRowCount(0);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      table.insertRow(r);
      auto* number = new QTableWidgetItem(QString::number(r + 1));
      number->setTextAlignment(Qt::AlignCenter);
      table.setItem(r, 0, number);
      for (int c = 0; c < kDeviceListColumnCount; ++c) {
        auto* item = new QTableWidgetItem(DeviceCellText(c, rows[static_cast<size_t>(r)]));
        item->setTextAlignment(Qt::AlignCenter);
        table.setItem(r, c + 1, item);
      }
    }
  }
};

template <typename View>
void RefreshUnchanged(benchmark::State& state) {
  if (!Table().ok()) return state.SkipWithError("store did not open");
  View view;
  for (auto _ : state) {
    view.Refresh();
    QCoreApplication::processEvents();  // the repaint the refresh asked for
  }
}

template <typename View>
void RefreshAllChanged(benchmark::State& state) {
  if (!Table().ok()) return state.SkipWithError("store did not open");
  View view;
  for (auto _ : state) {
    state.PauseTiming();
    if (!Table().ChangeAll()) return state.SkipWithError("update failed");
    state.ResumeTiming();
    view.Refresh();
    QCoreApplication::processEvents();
  }
}

// The part of a refresh that reads the 629 rows from the encrypted table.
void ReadRows(benchmark::State& state) {
  if (!Table().ok()) return state.SkipWithError("store did not open");
  for (auto _ : state) {
    std::vector<quarnel::DeviceRecord> rows;
    Table().store()->LoadDevices(rows, kOrder);
    benchmark::DoNotOptimize(rows.data());
  }
}

// The part of a refresh that updates the model and repaints, every row changed.
void UpdateModel(benchmark::State& state) {
  if (!Table().ok()) return state.SkipWithError("store did not open");
  BuiltView view;
  std::vector<quarnel::DeviceRecord> rounds[2];
  Table().store()->LoadDevices(rounds[0], kOrder);
  if (!Table().ChangeAll()) return state.SkipWithError("update failed");
  Table().store()->LoadDevices(rounds[1], kOrder);
  unsigned next = 0;
  for (auto _ : state) {
    view.model.SetRows(rounds[next++ % 2]);
    QCoreApplication::processEvents();
  }
}

BENCHMARK(ReadRows)->Name("Refresh/read_rows_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateModel)->Name("Refresh/model_update_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshUnchanged<BuiltView>)->Name("Refresh/unchanged/built")->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshUnchanged<PlainView>)->Name("Refresh/unchanged/plain")->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshAllChanged<BuiltView>)->Name("Refresh/all_changed/built")->Unit(benchmark::kMicrosecond);
BENCHMARK(RefreshAllChanged<PlainView>)->Name("Refresh/all_changed/plain")->Unit(benchmark::kMicrosecond);

// Remembers the time of each run (the median when repeated) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name;
      times_[name] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    for (const char* kind : {"unchanged", "all_changed"}) {
      const auto built = times_.find(std::string("Refresh/") + kind + "/built");
      const auto plain = times_.find(std::string("Refresh/") + kind + "/plain");
      if (built == times_.end() || plain == times_.end() || built->second <= 0) continue;
      std::printf("%s: built %.1f us, plain %.1f us, plain / built = %.1f\n", kind, built->second, plain->second,
                  plain->second / built->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
