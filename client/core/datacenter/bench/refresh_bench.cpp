// The device refresh of the main frame's 2-second timer with 629 devices:
// library copies into the model plus the live columns of the local table,
// once in one transaction and once with one autocommit statement per device;
// and one idle pass of the answer poll.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"
#include "core/store/device_store.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;

constexpr int kDevices = 629;

// The naive form: every device its own statement and its own transaction.
class PerDeviceTable final : public IDeviceTable {
 public:
  explicit PerDeviceTable(std::shared_ptr<DeviceStore> store) : store_(std::move(store)) {}
  void UpdateLiveValues(const std::vector<GprsBaseInfo>& devices) override {
    for (const auto& d : devices) store_->UpdateLiveValues(d.bytes.data());
  }
  void UpdateInfoValues(const uint8_t* records, int count) override { store_->UpdateInfoValuesBatch(records, count); }

 private:
  std::shared_ptr<DeviceStore> store_;
};

struct World {
  TempFolder folder;
  std::unique_ptr<DataCenter> dc;

  explicit World(bool naive) {
    ResetFake();
    {
      std::lock_guard<std::mutex> hold(Fake().lock);
      for (int i = 0; i < kDevices; ++i) Fake().devices.push_back(MakeDevice(i + 1, "T" + std::to_string(i)));
    }
    DataCenterOptions options;
    options.functions = FakeFunctions();
    options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
    options.settingsLocation.keyPath = (folder.Path() / "key").string();
    options.databaseFolder = (folder.Path() / "DataBase").string();
    if (naive) {
      auto store = std::make_shared<DeviceStore>();
      store->OpenDeviceStore(folder.Path() / "DataBase" / "Database.db", kDefaultDatabasePassword);
      options.deviceTable = std::make_shared<PerDeviceTable>(store);
    }
    dc = std::make_unique<DataCenter>(options);
    dc->SetLoggedIn(true);
    dc->Update([](ModelState& m) { m.deviceAnswerReceived = true; });  // a refresh sends nothing
    dc->RefreshDevices(0);  // rows exist: every later refresh updates them
  }
};

void RefreshDevices629(benchmark::State& state, bool naive) {
  World world(naive);
  for (auto _ : state) benchmark::DoNotOptimize(world.dc->RefreshDevices(0));
  state.counters["devices"] = static_cast<double>(world.dc->Devices().size());
}

void BM_RefreshDevices629_OneTransaction(benchmark::State& state) { RefreshDevices629(state, false); }
void BM_RefreshDevices629_AutocommitPerDevice(benchmark::State& state) { RefreshDevices629(state, true); }

void BM_PollAnswersIdlePass(benchmark::State& state) {
  World world(false);
  for (auto _ : state) world.dc->PollAnswers();
}

BENCHMARK(BM_RefreshDevices629_OneTransaction)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RefreshDevices629_AutocommitPerDevice)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PollAnswersIdlePass)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace quarnel

BENCHMARK_MAIN();
