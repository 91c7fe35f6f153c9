// The run-out forecast end to end: the real data server runs the demo world
// sixty times faster than real time from a chosen working-day morning, the
// core (real link library) forecasts every tank from what the server tells
// it, and the tank that comes first in the refill plan must reach its alarm
// weight within the range the forecast gave for it. The core's clock follows
// the server's: both start at the same moment and run at the same pace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "core/api/client_core.h"
#include "core/datacenter/tests/model_test_support.h"
#include "server_process.h"

namespace quarnel {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr int64_t kTimeScale = 60;
// Friday 2026-03-06, 08:00 China Standard Time: an hour into the working day.
constexpr int64_t kServerStart = 1'772'755'200;
// The simulation steps every half second of real time (30 simulated
// seconds); the moments of its steps follow the real clock, so the use each
// step draws differs a little from run to run, and the core sees a weight
// one device-table poll late. Simulated seconds allowed for both.
constexpr int64_t kSimulationStepMs = 500;
constexpr int64_t kObservationSlack = 3 * 60;

// The server's clock as the test sees it: started when the server said it
// listens, running kTimeScale times faster than the real one.
class FollowedClock {
 public:
  void Start() { realStart_ = Steady::now(); }
  int64_t Now() const {
    const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - realStart_).count();
    return kServerStart + real * kTimeScale / 1000;
  }

 private:
  Steady::time_point realStart_ = Steady::now();
};

struct PlannedTank {
  std::string tankNo;
  int64_t madeAt = 0;
  forecast::ForecastTime alarm;
};

// The refill plan's first row: the tank not yet at its alarm weight that the
// forecast expects there soonest.
std::optional<PlannedTank> FirstOfPlan(const DeviceSnapshot& snapshot, int64_t now) {
  std::optional<PlannedTank> first;
  for (const DeviceRow& row : snapshot.rows) {
    const forecast::TankForecast& f = row.forecast;
    if (!f.available || f.atAlarm || row.Low() || !f.alarm.likely) continue;
    if (!first || *f.alarm.likely < *first->alarm.likely) first = PlannedTank{row.tankNo, now, f.alarm};
  }
  return first;
}

const DeviceRow* RowOf(const DeviceSnapshot& snapshot, const std::string& tankNo) {
  for (const DeviceRow& row : snapshot.rows)
    if (row.tankNo == tankNo) return &row;
  return nullptr;
}

class ForecastLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    previousDir_ = cwd;
    ASSERT_EQ(chdir(folder_.Path().c_str()), 0);  // the library's cache files land here
    const std::string db = (folder_.Path() / "server.db").string();
    server_ = std::make_unique<sandrel::testing::ServerProcess>(
        SERVER_BINARY,
        std::vector<std::string>{"--db", db, "--seed-demo", "--simulate", "--simulation-interval-ms",
                                 std::to_string(kSimulationStepMs),
                                 "--time-scale", std::to_string(kTimeScale), "--start-time",
                                 std::to_string(kServerStart)},
        folder_.Path().string());
    clock_.Start();
    ASSERT_TRUE(server_->Started()) << server_->ErrorOutput();

    ClientCoreOptions options;
    options.libraryName = PELMARK_LIBRARY_PATH;
    options.settingsLocation.iniPath = (folder_.Path() / "config.ini").string();
    options.settingsLocation.keyPath = (folder_.Path() / "key").string();
    options.databaseFolder = (folder_.Path() / "DataBase").string();
    options.clock = [this] { return clock_.Now(); };
    ClientSettings settings;
    settings.ip = "127.0.0.1";
    settings.port = std::to_string(server_->DataPort());
    ASSERT_TRUE(WriteSettings(settings, options.settingsLocation));

    core_ = std::make_unique<ClientCore>(options);
    ASSERT_TRUE(core_->LinkAvailable());
    ASSERT_TRUE(core_->StartSession("demo", "demo1234"));
    for (int i = 0; i < 100 && !core_->SessionLoggedIn(); ++i) std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(core_->SessionLoggedIn());
    core_->SetLoggedIn(true);
    core_->StartDeviceQuery();
  }

  void TearDown() override {
    if (core_) core_->Shutdown();
    core_.reset();
    if (server_) server_->Stop();
    if (!previousDir_.empty()) {
      EXPECT_EQ(chdir(previousDir_.c_str()), 0);
    }
  }

  // The periodic job as the main window runs it, with some real time for the
  // link between jobs, until pred holds; false after `bound` of real time.
  bool RunUntil(const std::function<bool()>& pred, std::chrono::seconds bound) {
    const auto deadline = Steady::now() + bound;
    while (Steady::now() < deadline) {
      core_->PeriodicRefresh();
      for (int i = 0; i < 10; ++i) {
        core_->RunPendingWork();
        core_->DeliverPendingNotifications();
        std::this_thread::sleep_for(20ms);
      }
      if (pred()) return true;
    }
    return false;
  }

  testing::TempFolder folder_;
  std::string previousDir_;
  FollowedClock clock_;
  std::unique_ptr<sandrel::testing::ServerProcess> server_;
  std::unique_ptr<ClientCore> core_;
};

TEST_F(ForecastLoopbackTest, ThePlansFirstTankReachesItsAlarmWeightWithinTheForecastRange) {
  // Every demo tank that has been in use for some days gets a forecast from
  // the dispensing summary the core asks for in the background.
  std::optional<PlannedTank> planned;
  ASSERT_TRUE(RunUntil(
      [&] {
        const DeviceSnapshotPtr snapshot = core_->Devices();
        const long forecast = std::count_if(snapshot->rows.begin(), snapshot->rows.end(),
                                            [](const DeviceRow& row) { return row.forecast.available; });
        if (snapshot->rows.empty() || forecast < static_cast<long>(snapshot->rows.size()) / 2) return false;
        planned = FirstOfPlan(*snapshot, clock_.Now());
        return planned.has_value();
      },
      60s))
      << "no forecast for half the demo tanks within a minute";
  ASSERT_TRUE(planned->alarm.earliest && planned->alarm.latest);
  const int64_t earliest = *planned->alarm.earliest;
  const int64_t latest = *planned->alarm.latest;
  ASSERT_LE(earliest, *planned->alarm.likely);
  ASSERT_LE(*planned->alarm.likely, latest);
  const int64_t waitSimulated = latest + kObservationSlack - clock_.Now();
  ASSERT_LT(waitSimulated, 6 * 3600) << "the plan's first tank is due " << waitSimulated / 3600
                                     << " h after the forecast; the test would wait too long";

  // The weight seen before and after the crossing brackets the moment.
  int64_t lastAbove = planned->madeAt;
  std::optional<int64_t> firstLow;
  const auto realBound = std::chrono::seconds(waitSimulated / kTimeScale + 10);
  const bool reached = RunUntil(
      [&] {
        const int64_t now = clock_.Now();
        const DeviceSnapshotPtr snapshot = core_->Devices();
        const DeviceRow* row = RowOf(*snapshot, planned->tankNo);
        if (!row) return false;
        if (!row->Low()) {
          lastAbove = now;
          return false;
        }
        firstLow = now;
        return true;
      },
      realBound);
  ASSERT_TRUE(reached) << planned->tankNo << " did not reach its alarm weight by the end of its range";
  EXPECT_GE(*firstLow, earliest - kObservationSlack) << planned->tankNo << " reached its alarm weight before the forecast's range";
  EXPECT_LE(lastAbove, latest + kObservationSlack) << planned->tankNo << " reached it after the forecast's range";
  std::printf("%s: forecast at %lld for %lld (%lld..%lld), reached between %lld and %lld\n", planned->tankNo.c_str(),
              static_cast<long long>(planned->madeAt), static_cast<long long>(*planned->alarm.likely),
              static_cast<long long>(earliest), static_cast<long long>(latest), static_cast<long long>(lastAbove),
              static_cast<long long>(*firstLow));
}

}  // namespace
}  // namespace quarnel
