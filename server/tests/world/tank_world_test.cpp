// The world model against a day of site time at a time: trucks, pauses,
// sticking readings, and that stepping does not change the world.
#include "world/tank_world.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

#include "world/history_recorder.h"
#include "world/site_rhythm.h"
#include "world/site_time.h"
#include "world/world_fixture.h"

namespace sandrel::world {
namespace {

using testing::DemoLikeTanks;
using testing::kWorldStart;

struct Trace {
  std::vector<WeightPoint> samples;
  std::map<int64_t, int64_t> dispensed;
  std::vector<TankEvent> events;
  bool operator==(const Trace&) const = default;
};

std::vector<Trace> TraceOf(uint64_t seed, const std::vector<int64_t>& stops) {
  TankWorld w(seed, DemoLikeTanks(12, 3), kWorldStart);
  HistoryRecorder recorder(w, {600, kWorldStart, SiteDayOfChange});
  for (const int64_t stop : stops) w.AdvanceTo(stop, &recorder);
  recorder.SampleUpTo(stops.back());
  std::vector<Trace> traces;
  for (size_t i = 0; i < w.TankCount(); ++i) {
    Trace t{recorder.Samples(i), recorder.DispensedByDay(i), {}};
    for (const auto& e : recorder.Events())
      if (e.tank == i) t.events.push_back(e);
    traces.push_back(t);
  }
  return traces;
}

TEST(TankWorld, SmallStepsGiveTheSameWorldAsOneBigStep) {
  const int64_t end = kWorldStart + 6 * kSecondsPerDay + 1234;
  std::vector<int64_t> small;
  for (int64_t t = kWorldStart + 7; t < end; t += 7 * 60 + 13) small.push_back(t);
  small.push_back(end);
  EXPECT_EQ(TraceOf(5, {end}), TraceOf(5, small));
  EXPECT_NE(TraceOf(5, {end}), TraceOf(6, {end}));
}

// Every tick of `days` days, the tanks' views after it.
template <typename Look>
void EveryTick(TankWorld& w, int days, Look look) {
  for (int64_t t = w.Now() + kTickSeconds; t <= kWorldStart + days * kSecondsPerDay; t += kTickSeconds) {
    std::vector<TankView> before;
    for (size_t i = 0; i < w.TankCount(); ++i) before.push_back(w.Tank(i));
    w.AdvanceTo(t);
    for (size_t i = 0; i < w.TankCount(); ++i) look(i, t, before[i], w.Tank(i));
  }
}

class Trucks : public ::testing::TestWithParam<uint64_t> {};

// A called truck comes 2-8 h after the tank fell to its alarm weight and
// fills it to 85-98 % of its capacity.
TEST_P(Trucks, ComeHoursAfterTheAlarmWeightAndFillTo85To98Percent) {
  const auto tanks = DemoLikeTanks(20, 1);
  TankWorld w(GetParam(), tanks, kWorldStart);
  std::vector<int64_t> calledAt(tanks.size(), 0);
  int refills = 0;
  EveryTick(w, 30, [&](size_t i, int64_t t, const TankView& before, const TankView& after) {
    if (SiteRhythm::Of(GetParam(), tanks[i].siteKey).schedulePeriodDays != 0) return;  // see the next test
    if (!before.truckDueAt && after.truckDueAt) {
      calledAt[i] = t;
      EXPECT_LE(after.materialKg, after.alarmKg);
    }
    if (before.truckDueAt && !after.truckDueAt) {
      ++refills;
      const int64_t delay = t - calledAt[i];
      EXPECT_GE(delay, 2 * 3600) << "tank " << i;
      EXPECT_LE(delay, 8 * 3600 + kTickSeconds) << "tank " << i;
      const double beforeTheTicksUse = after.materialKg + 1000;  // a tick draws far less
      EXPECT_GE(beforeTheTicksUse, 0.85 * after.capacityKg) << "tank " << i;
      EXPECT_LE(after.materialKg, 0.98 * after.capacityKg) << "tank " << i;
    }
  });
  EXPECT_GT(refills, 10);
}

// Sites with a schedule get their truck at the same time of day.
TEST_P(Trucks, ScheduledSitesAreFilledAtTheirHour) {
  const auto tanks = DemoLikeTanks(40, 1);
  TankWorld w(GetParam(), tanks, kWorldStart);
  int scheduledFills = 0;
  EveryTick(w, 30, [&](size_t i, int64_t t, const TankView& before, const TankView& after) {
    const SiteRhythm site = SiteRhythm::Of(GetParam(), tanks[i].siteKey);
    if (site.schedulePeriodDays == 0 || before.truckDueAt || after.materialKg <= before.materialKg + 1000) return;
    ++scheduledFills;
    EXPECT_EQ(SiteSecondOfDay(t - kTickSeconds) / kTickSeconds, site.scheduleSecond / kTickSeconds);
  });
  EXPECT_GT(scheduledFills, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Trucks, ::testing::Values(1, 2, 3, 4));

// A paused site draws nothing for two to five days; other sites never pause.
TEST(TankWorld, PausedSitesDrawNothingForDays) {
  const auto tanks = DemoLikeTanks(40, 2);
  TankWorld w(3, tanks, kWorldStart);
  std::map<uint64_t, std::vector<int64_t>> pausedDays;
  EveryTick(w, 90, [&](size_t i, int64_t t, const TankView& before, const TankView& after) {
    if (!after.sitePaused) return;
    EXPECT_GE(after.materialKg, before.materialKg) << "tank " << i;  // a truck may still come
    auto& days = pausedDays[tanks[i].siteKey];
    if (days.empty() || days.back() != SiteDay(t - 1)) days.push_back(SiteDay(t - 1));
  });
  ASSERT_FALSE(pausedDays.empty());
  EXPECT_LT(pausedDays.size(), 20u);  // not every site pauses
  for (const auto& [site, days] : pausedDays) {
    size_t run = 1;
    for (size_t k = 1; k <= days.size(); ++k) {
      if (k < days.size() && days[k] == days[k - 1] + 1) {
        ++run;
        continue;
      }
      EXPECT_GE(run, 2u) << "site " << site;
      EXPECT_LE(run, 10u) << "site " << site;  // two runs may meet
      run = 1;
    }
  }
}

// A few instruments stick: the reading stays for days while the device is
// online and the material goes on being used.
TEST(TankWorld, AFewReadingsStickForDaysWhileOnline) {
  const auto tanks = DemoLikeTanks(40, 2);
  TankWorld w(4, tanks, kWorldStart);
  std::set<size_t> sticking;
  std::map<size_t, double> usedWhileStuck;
  EveryTick(w, 60, [&](size_t i, int64_t, const TankView& before, const TankView& after) {
    if (!before.readingStuck || !after.readingStuck) return;
    sticking.insert(i);
    EXPECT_EQ(after.reportedKg, before.reportedKg) << "tank " << i;
    usedWhileStuck[i] += std::max(0.0, before.materialKg - after.materialKg);
  });
  EXPECT_GE(sticking.size(), 1u);
  EXPECT_LE(sticking.size(), 4u);
  for (const auto& [tank, used] : usedWhileStuck) EXPECT_GT(used, 1000) << "tank " << tank;
}

// Devices go offline now and then and come back; most are online.
TEST(TankWorld, DevicesAreMostlyOnline) {
  TankWorld w(2, DemoLikeTanks(40, 2), kWorldStart);
  int online = 0, samples = 0, toggles = 0;
  EveryTick(w, 20, [&](size_t, int64_t, const TankView& before, const TankView& after) {
    online += after.online;
    ++samples;
    toggles += before.online != after.online;
  });
  EXPECT_GT(online, samples * 8 / 10);
  EXPECT_LT(online, samples);
  EXPECT_LT(toggles, 40 * 20 * 4);  // noise, not flapping: a few a day per device
}

}  // namespace
}  // namespace sandrel::world
