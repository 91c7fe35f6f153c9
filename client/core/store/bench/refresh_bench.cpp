// The data center's device refresh: 629 live records every 2 s. Measures one
// refresh in a single transaction against one autocommit statement per
// device, both with every row changing, and prints how many times faster the
// batch is (by the medians); also a batch in which no device changed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/store/device_store.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

constexpr int kDevices = 629;

class Refresh {
 public:
  Refresh() {
    ok_ = store_.OpenDeviceStore(dir_.path() / "DataBase" / "Database.db", "Trv8Lq2Wm5Zc");
    for (auto& bytes : rounds_) bytes.resize(kDevices * pelmark::kGprsBaseInfoSize);
    for (int i = 0; i < kDevices; ++i) {
      for (int round = 0; round < 2; ++round) {
        test::LiveRecord r;
        r.WithId(test::TestId(static_cast<uint16_t>(i))).Tank("T" + std::to_string(i));
        r.Company("华北砂浆").Site("望京工地").Remaining(1000 * round + i).Online(1);
        r.X(39.9f + 0.001f * i).Y(116.4f - 0.001f * i * round);
        std::copy(r.data(), r.data() + pelmark::kGprsBaseInfoSize,
                  rounds_[round].begin() + i * pelmark::kGprsBaseInfoSize);
      }
    }
    // Every device is in the table before timing starts, as in steady state.
    ok_ = ok_ && store_.UpdateLiveValuesBatch(rounds_[0].data(), kDevices);
  }
  bool ok() const { return ok_; }
  DeviceStore& store() { return store_; }
  // Alternate the values so that every refresh really changes every row.
  const uint8_t* Next() { return rounds_[next_++ % 2].data(); }
  // The values already in the table.
  const uint8_t* Same() const { return rounds_[0].data(); }

 private:
  test::TempDir dir_;
  DeviceStore store_;
  std::vector<uint8_t> rounds_[2];
  unsigned next_ = 1;
  bool ok_ = false;
};

void BM_RefreshBatch(benchmark::State& state) {
  Refresh refresh;
  if (!refresh.ok()) return state.SkipWithError("store did not open");
  for (auto _ : state) {
    if (!refresh.store().UpdateLiveValuesBatch(refresh.Next(), kDevices)) {
      return state.SkipWithError("batch failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kDevices);
}

// Steady state between changes: every device reports what it reported before.
void BM_RefreshBatchUnchanged(benchmark::State& state) {
  Refresh refresh;
  if (!refresh.ok()) return state.SkipWithError("store did not open");
  for (auto _ : state) {
    if (!refresh.store().UpdateLiveValuesBatch(refresh.Same(), kDevices)) {
      return state.SkipWithError("batch failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kDevices);
}

void BM_RefreshOneStatementPerDevice(benchmark::State& state) {
  Refresh refresh;
  if (!refresh.ok()) return state.SkipWithError("store did not open");
  for (auto _ : state) {
    const uint8_t* records = refresh.Next();
    for (int i = 0; i < kDevices; ++i) {
      if (!refresh.store().UpdateLiveValues(records + i * pelmark::kGprsBaseInfoSize)) {
        return state.SkipWithError("update failed");
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kDevices);
}

BENCHMARK(BM_RefreshBatch)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RefreshBatchUnchanged)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RefreshOneStatementPerDevice)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Prints the usual table, then the ratio of the two medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto batch = medians_.find("BM_RefreshBatch");
    const auto naive = medians_.find("BM_RefreshOneStatementPerDevice");
    if (batch == medians_.end() || naive == medians_.end() || batch->second <= 0) return;
    std::printf(
        "629-device refresh, median: batch %.3f ms, one statement per device %.3f ms, "
        "batch is %.1fx faster\n",
        batch->second, naive->second, naive->second / batch->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace quarnel

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  quarnel::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
