// How well the forecast predicts when a tank reaches its alarm weight, on the
// data server's own world model (TankWorld) run on a virtual clock with
// several seeds: 45 days of history first, then every 3 hours each tank
// above its alarm weight is forecast from what the client would have (the
// 45-day dispensing totals and the last 14 days of 10-minute weights) and
// the forecast is compared with the moment the simulated tank's reported
// weight actually fell to its alarm weight. Beside it, a naive forecast:
// what is left above the alarm weight over the last 24 hours' use.
//
// Prints the median and 90th percentile of the error, in hours and as a share
// of the horizon, for horizons up to 3 days, and how often the actual moment
// fell within the forecast's range.
//
//   forecast_accuracy [seeds] [tanks]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/forecast/site_clock.h"
#include "core/forecast/tank_forecast.h"
#include "core/forecast/use_profile.h"
#include "world/history_recorder.h"
#include "world/tank_world.h"

namespace {

using namespace quarnel::forecast;

constexpr int64_t kStart = 1767196800;  // 2026-01-01 00:00 Beijing
constexpr int kHistoryDays = 45;
constexpr int kEvaluatedDays = 21;
constexpr int64_t kForecastEvery = 3 * 3600;
constexpr int64_t kWeightsSeen = 14 * 86400;
constexpr int64_t kLongestHorizon = 3 * 86400;

struct Prediction {
  size_t tank = 0;
  int64_t madeAt = 0;
  std::optional<int64_t> forecast;
  std::optional<int64_t> earliest;
  std::optional<int64_t> latest;
  std::optional<int64_t> naive;
};

struct Outcome {
  double errorHours = 0;
  double share = 0;  // of the horizon
};

double PercentileOf(std::vector<double> v, double p) { return Percentile(std::move(v), p); }

std::vector<sandrel::world::TankSetup> Tanks(uint64_t seed, int count) {
  std::vector<sandrel::world::TankSetup> tanks;
  for (int i = 0; i < count; ++i) {
    sandrel::world::TankSetup t;
    const uint64_t h = (seed * 7919 + static_cast<uint64_t>(i) * 104729) % 1000;
    t.capacityKg = static_cast<int32_t>(20 + h % 31) * 1000;
    t.alarmKg = t.capacityKg / 100 * static_cast<int32_t>(12 + h % 9);
    t.key = static_cast<uint64_t>(i) + 1;
    t.siteKey = static_cast<uint64_t>(i / 3) + 1;  // three tanks a site
    tanks.push_back(t);
  }
  return tanks;
}

UseHistory SeenAt(const sandrel::world::HistoryRecorder& recorder, size_t tank, int64_t now) {
  UseHistory history;
  const int64_t today = SiteDayOf(now);
  const auto& byDay = recorder.DispensedByDay(tank);
  for (int64_t day = today - kHistoryDays; day < today; ++day) {
    if (SiteMidnightOf(day) < kStart) continue;  // before the world began: the server has nothing
    const auto it = byDay.find(day);
    history.dispensed.push_back({day, it == byDay.end() ? 0.0 : static_cast<double>(it->second)});
  }
  for (const auto& p : recorder.Samples(tank))
    if (p.time > now - kWeightsSeen && p.time <= now) history.weights.push_back({p.time, p.weightKg});
  return history;
}

// Left above the alarm weight over the drop of the last 24 hours.
std::optional<int64_t> NaiveAt(const std::vector<WeightPoint>& weights, int64_t now, int32_t remaining, int32_t alarm) {
  double used = 0;
  for (size_t i = 1; i < weights.size(); ++i)
    if (weights[i].time > now - 86400 && weights[i].kg < weights[i - 1].kg) used += weights[i - 1].kg - weights[i].kg;
  if (used <= 0) return std::nullopt;
  return now + static_cast<int64_t>((remaining - alarm) / used * 86400);
}

void Summarize(const char* name, std::vector<Outcome> outcomes, size_t missing) {
  std::vector<double> hours, shares;
  for (const Outcome& o : outcomes) {
    hours.push_back(o.errorHours);
    shares.push_back(o.share);
  }
  std::printf("%-9s median %6.2f h (%5.1f %% of horizon)   p90 %6.2f h (%5.1f %%)   none given: %zu\n", name,
              PercentileOf(hours, 0.5), 100 * PercentileOf(shares, 0.5), PercentileOf(hours, 0.9),
              100 * PercentileOf(shares, 0.9), missing);
}

}  // namespace

int main(int argc, char** argv) {
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 5;
  const int tankCount = argc > 2 ? std::atoi(argv[2]) : 60;
  std::vector<Outcome> forecastOutcomes, naiveOutcomes;
  size_t forecastMissing = 0, naiveMissing = 0, inRange = 0, cases = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    const auto setups = Tanks(static_cast<uint64_t>(seed), tankCount);
    sandrel::world::TankWorld world(static_cast<uint64_t>(seed), setups, kStart);
    sandrel::world::RecorderOptions options;
    options.samplesFrom = kStart;
    sandrel::world::HistoryRecorder recorder(world, options);
    std::vector<Prediction> predictions;
    const int64_t evaluateFrom = kStart + kHistoryDays * 86400;
    const int64_t end = evaluateFrom + kEvaluatedDays * 86400;
    for (int64_t t = kStart + 600; t <= end + kLongestHorizon; t += 600) {
      world.AdvanceTo(t, &recorder);
      recorder.SampleUpTo(t);
      if (t < evaluateFrom || t > end || (t - evaluateFrom) % kForecastEvery != 0) continue;
      for (size_t i = 0; i < world.TankCount(); ++i) {
        const auto view = world.Tank(i);
        if (view.reportedKg <= view.alarmKg) continue;
        const UseHistory history = SeenAt(recorder, i, t);
        const UseProfile profile = LearnUseProfile(history, static_cast<uint32_t>(view.capacityKg), t);
        const TankForecast f =
            ForecastTank({t, view.reportedKg, view.alarmKg, static_cast<uint32_t>(view.capacityKg)}, profile);
        Prediction p;
        p.tank = i;
        p.madeAt = t;
        if (f.available) {
          p.forecast = f.alarm.likely;
          p.earliest = f.alarm.earliest;
          p.latest = f.alarm.latest;
        }
        p.naive = NaiveAt(history.weights, t, view.reportedKg, view.alarmKg);
        predictions.push_back(p);
      }
    }
    // The moments each tank actually fell to its alarm weight.
    std::vector<std::vector<int64_t>> fell(world.TankCount());
    for (const auto& e : recorder.Events())
      if (e.kind == sandrel::world::TankEventKind::kFellToAlarm) fell[e.tank].push_back(e.time);
    for (const Prediction& p : predictions) {
      const auto& times = fell[p.tank];
      const auto next = std::upper_bound(times.begin(), times.end(), p.madeAt);
      if (next == times.end() || *next - p.madeAt > kLongestHorizon) continue;
      const double horizon = static_cast<double>(*next - p.madeAt);
      ++cases;
      const auto score = [&](std::optional<int64_t> at, std::vector<Outcome>& outcomes, size_t& missing) {
        // No forecast counts as an error of the whole horizon.
        const double error = at ? std::abs(static_cast<double>(*at - *next)) : horizon;
        if (!at) ++missing;
        outcomes.push_back({error / 3600, error / horizon});
      };
      score(p.forecast, forecastOutcomes, forecastMissing);
      score(p.naive, naiveOutcomes, naiveMissing);
      if (p.earliest && *p.earliest <= *next && (!p.latest || *next <= *p.latest)) ++inRange;
    }
  }
  std::printf("forecast accuracy: %d seeds x %d tanks, %zu forecasts with the alarm weight reached within 3 days\n",
              seeds, tankCount, cases);
  Summarize("forecast", forecastOutcomes, forecastMissing);
  Summarize("naive", naiveOutcomes, naiveMissing);
  std::printf("within the forecast's range: %.1f %%\n", cases ? 100.0 * inRange / cases : 0.0);
  return 0;
}
