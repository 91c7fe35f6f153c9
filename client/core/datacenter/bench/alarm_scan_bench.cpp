// The alarm scan of the 2-second tick with 629 devices (goal: 1 ms), in the
// steady state of a busy fleet: a third of the tanks low with their alarms
// open, a tenth offline, some with faulty readings, nothing changing. Once
// the book alone, once the data center's whole CheckLowMaterial (model lock,
// no alarm to post) over the in-process link.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/datacenter/alarm_book.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;

constexpr int kDevices = 629;

std::array<uint8_t, 208> FleetDevice(int i) {
  const int32_t remaining = i % 3 == 0 ? 400 : i % 17 == 0 ? -1 : 20'000;
  auto d = MakeDevice(i + 1, "T" + std::to_string(i), remaining, 500);
  pelmark::PutU32(d.data() + pelmark::gprs_base_info::kCapacity, 30'000);
  d[pelmark::gprs_base_info::kOnline] = i % 10 == 0 ? 0 : 1;
  return d;
}

// Scans until every due alarm is raised: from then on a tick changes nothing.
template <typename Scan>
int RaiseEverything(Scan scan) {
  int raised = 0;
  while (scan()) ++raised;
  return raised;
}

void BM_AlarmBookScan629(benchmark::State& state) {
  std::vector<GprsBaseInfo> devices(kDevices);
  for (int i = 0; i < kDevices; ++i) devices[static_cast<size_t>(i)].bytes = FleetDevice(i);
  AlarmBook book;
  const AlarmSettings margin;
  int64_t now = 1'772'000'000;
  const int open = RaiseEverything([&] { return !book.Scan(devices, margin, ++now).raised.empty(); });
  for (auto _ : state) benchmark::DoNotOptimize(book.Scan(devices, margin, ++now));
  state.counters["open alarms"] = open;
}

void BM_CheckLowMaterial629(benchmark::State& state) {
  ResetFake();
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    for (int i = 0; i < kDevices; ++i) Fake().devices.push_back(FleetDevice(i));
  }
  TempFolder folder;
  DataCenterOptions options;
  options.functions = FakeFunctions();
  options.deviceTable = std::make_shared<RecordingDeviceTable>();
  options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
  options.settingsLocation.keyPath = (folder.Path() / "key").string();
  DataCenter dc(options);
  dc.SetLoggedIn(true);
  dc.Update([](ModelState& m) { m.deviceAnswerReceived = true; });
  dc.RefreshDevices(0);
  const int open = RaiseEverything([&] { return dc.CheckLowMaterial(); });
  dc.TakePendingNotifications();
  for (auto _ : state) benchmark::DoNotOptimize(dc.CheckLowMaterial());
  state.counters["open alarms"] = open;
}

BENCHMARK(BM_AlarmBookScan629)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckLowMaterial629)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel

BENCHMARK_MAIN();
