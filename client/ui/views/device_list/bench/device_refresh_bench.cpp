// One 2-second tick of the device view with 629 devices: the work on the
// user-interface thread when the core's new device snapshot arrives at the
// view (devicesChanged). "arrival": the model's comparison with the
// snapshot it shows, its signals and the sort proxy placing the rows that
// moved; "repainted": that and the repaint the signals asked for (the list
// shown at 1200 x 700, offscreen). Nothing shown changed, 63 rows changed
// and every row changed; sorted by company (no row moves) and by remaining
// weight (the changed rows move, so the whole list is repainted: see
// Reference/full_repaint for that repaint alone). The
// snapshots are made beforehand, as the core makes them on its worker
// thread. Goal: at most 2 ms a tick, and the model holds the published
// snapshot itself, no copy of the rows (counter holds_snapshot = 1).
#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

namespace {

constexpr int kDevices = 629;
constexpr int kSomeChanged = 63;  // one row in ten
constexpr double kGoalUs = 2000;

std::string InstrumentIdText(int serial) {
  char text[24];
  std::snprintf(text, sizeof text, "86 10 00 00 00 00 %02X %02X", (serial >> 8) & 0xFF, serial & 0xFF);
  return text;
}

quarnel::DeviceRow Device(int i) {
  quarnel::DeviceRow d;
  d.instrumentId = InstrumentIdText(i + 1);
  d.tankNo = "T" + std::to_string(i);
  d.companyName = "华北砂浆" + std::to_string(i % 17);
  d.siteName = "望京工地";
  d.address = "朝阳区望京街道";
  d.contactPhone = "010-88886666";
  d.mortarType = "M10";
  d.remaining = 1000 + i;
  d.alarmWeight = 500;
  d.capacity = 30000;
  d.online = true;
  d.coordX = 116.4 + 0.001 * i;
  d.coordY = 39.9 - 0.001 * i;
  d.infoReceived = true;
  return d;
}

quarnel::DeviceSnapshotPtr Snapshot(std::vector<quarnel::DeviceRow> rows) {
  static uint64_t revision = 0;
  auto snapshot = std::make_shared<quarnel::DeviceSnapshot>();
  snapshot->revision = ++revision;
  snapshot->rows = std::move(rows);
  return snapshot;
}

std::vector<quarnel::DeviceRow> BaseRows() {
  std::vector<quarnel::DeviceRow> rows;
  for (int i = 0; i < kDevices; ++i) rows.push_back(Device(i));
  return rows;
}

// The second snapshot of a pair: every changed row gets another remaining
// weight, in the reverse order of the first, and every other one of them
// falls below its alarm weight.
quarnel::DeviceSnapshotPtr Changed(int changedRows) {
  std::vector<quarnel::DeviceRow> rows = BaseRows();
  for (int i = 0; i < changedRows; ++i) {
    const int at = i * kDevices / changedRows;
    rows[static_cast<size_t>(at)].remaining = i % 2 ? 400 - i % 100 : 3000 - at;
  }
  return Snapshot(std::move(rows));
}

// The devices' view over the core, all thirteen columns, shown at a size
// of the program's middle pane.
struct ShownView {
  views_testing::FakeCore fake{{}, AllColumns()};
  DeviceListView view{*fake};
  explicit ShownView(const QString& sortBy) {
    view.SortSelector()->setCurrentText(sortBy);
    view.resize(1200, 700);
    view.show();
    QCoreApplication::processEvents();
  }
  static views_testing::FakeCoreOptions AllColumns() {
    views_testing::FakeCoreOptions options;
    for (int c = 0; c < kDeviceListColumnCount; ++c) options.settings.*DeviceListColumns()[c].position = c + 1;
    return options;
  }
  // What the user-interface thread does when the snapshot arrives; the
  // repaint timed or not.
  void Arrive(const quarnel::DeviceSnapshotPtr& snapshot, benchmark::State* untimedRepaint = nullptr) {
    emit fake->devicesChanged(snapshot);
    if (untimedRepaint) untimedRepaint->PauseTiming();
    QCoreApplication::processEvents();
    if (untimedRepaint) untimedRepaint->ResumeTiming();
  }
};

// Ticks alternate between the base snapshot and one with changedRows rows
// changed (0: the same rows in a new snapshot, as a device information
// answer publishes them).
void Tick(benchmark::State& state, const QString& sortBy, int changedRows, bool timeRepaint) {
  ShownView shown(sortBy);
  const quarnel::DeviceSnapshotPtr pair[2] = {Snapshot(BaseRows()),
                                              changedRows ? Changed(changedRows) : Snapshot(BaseRows())};
  shown.Arrive(pair[1]);
  unsigned next = 0;
  for (auto _ : state) shown.Arrive(pair[next++ % 2], timeRepaint ? nullptr : &state);
  const quarnel::DeviceSnapshotPtr& last = pair[(next + 1) % 2];  // the last to arrive
  if (shown.view.RowCount() != kDevices) state.SkipWithError("the view does not show every device");
  // The model's rows are the snapshot's own: 1 when it holds that snapshot.
  state.counters["holds_snapshot"] = shown.view.Model()->Snapshot() == last ? 1 : 0;
}

// The model's part alone, without a proxy or a list: the comparison and
// its signals with every row changed.
void ModelOnly(benchmark::State& state) {
  DeviceListModel model;
  std::vector<int> columns;
  for (int c = 0; c < kDeviceListColumnCount; ++c) columns.push_back(c);
  model.SetColumns(columns);
  const quarnel::DeviceSnapshotPtr pair[2] = {Snapshot(BaseRows()), Changed(kDevices)};
  unsigned next = 0;
  for (auto _ : state) model.SetSnapshot(pair[next++ % 2]);
}

// For scale: one repaint of the whole list with nothing changed, as after
// a re-sort or a scroll by a page.
void FullRepaint(benchmark::State& state) {
  ShownView shown(QStringLiteral("公司名称"));
  shown.Arrive(Snapshot(BaseRows()));
  for (auto _ : state) {
    shown.view.List()->viewport()->update();
    QCoreApplication::processEvents();
  }
}

// Each case twice: the arrival alone, and with the repaint (the goal).
struct TickCase {
  const char* name;
  const char* sortBy;
  int changedRows;
};
constexpr TickCase kTickCases[] = {
    {"by_company/unchanged", "公司名称", 0},     {"by_company/63_changed", "公司名称", kSomeChanged},
    {"by_company/all_changed", "公司名称", kDevices}, {"by_remaining/unchanged", "当前余量", 0},
    {"by_remaining/63_changed", "当前余量", kSomeChanged}, {"by_remaining/all_changed", "当前余量", kDevices},
};

void RegisterTicks() {
  for (const TickCase& c : kTickCases) {
    for (bool repaint : {false, true}) {
      const std::string name = std::string("Tick/") + c.name + (repaint ? "/repainted" : "/arrival");
      benchmark::RegisterBenchmark(name.c_str(), [c, repaint](benchmark::State& state) {
        Tick(state, QString::fromUtf8(c.sortBy), c.changedRows, repaint);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("Tick/model_only/all_changed", ModelOnly)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Reference/full_repaint", FullRepaint)->Unit(benchmark::kMicrosecond);
}

// Prints each repainted tick's time (the median when repeated) against the goal.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.error_occurred) continue;
      times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void PrintGoals() const {
    for (const auto& [name, us] : times_) {
      if (name.size() < 10 || name.compare(name.size() - 10, 10, "/repainted") != 0) continue;
      std::printf("%-36s %8.1f us  (goal %.0f us: %s)\n", name.c_str(), us, kGoalUs, us <= kGoalUs ? "met" : "missed");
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
  RegisterTicks();
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintGoals();
  benchmark::Shutdown();
  return 0;
}
