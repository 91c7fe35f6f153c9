#include "core/forecast/use_profile.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "core/forecast/refill_detection.h"
#include "core/forecast/site_clock.h"

namespace quarnel::forecast {
namespace {

std::array<double, 24> MakeUsualShare() {
  std::array<double, 24> share{};
  for (int h = 0; h < 24; ++h) share[h] = (h >= 7 && h < 19) ? (h == 12 ? 0.4 : 1.0) : 0.02;
  const double sum = std::accumulate(share.begin(), share.end(), 0.0);
  for (double& s : share) s /= sum;
  return share;
}

// A stretch of use: kg drawn between two moments; timed when it is known in
// which hours it was drawn.
struct UsePiece {
  int64_t from = 0;
  int64_t to = 0;
  double kg = 0;
  bool timed = false;
};

// The usual drop between two close readings while material is drawn.
double TypicalDrop(const std::vector<WeightPoint>& points, int32_t refillKg) {
  std::vector<double> drops;
  for (size_t i = 1; i < points.size(); ++i) {
    const int32_t drop = points[i - 1].kg - points[i].kg;
    if (drop > 0 && drop <= refillKg && points[i].time - points[i - 1].time <= 1200) drops.push_back(drop);
  }
  if (drops.empty()) return 0;
  std::nth_element(drops.begin(), drops.begin() + static_cast<std::ptrdiff_t>(drops.size() / 2), drops.end());
  return drops[drops.size() / 2];
}

// The points turned into pieces of use (refills and long gaps left out). A
// still run that ends in a drop far above the usual one was a stuck reading
// (or a device offline): its drop is spread over the run, timing unknown.
// Otherwise the run was real stillness (night, a paused site): no use, timed.
std::vector<UsePiece> PiecesOf(const std::vector<WeightPoint>& points, int32_t refillKg) {
  constexpr double kStuckDropFactor = 5;
  const double typical = TypicalDrop(points, refillKg);
  std::vector<UsePiece> pieces;
  size_t stillFrom = 0;  // first point of the current run of equal readings
  const auto closeRun = [&](size_t last) {  // the run stillFrom..last was still
    for (size_t k = stillFrom + 1; k <= last; ++k)
      if (points[k].time - points[k - 1].time <= kLongestGap) pieces.push_back({points[k - 1].time, points[k].time, 0, true});
  };
  for (size_t i = 1; i < points.size(); ++i) {
    const WeightPoint& a = points[i - 1];
    const WeightPoint& b = points[i];
    if (b.time <= a.time || b.kg == a.kg) continue;  // the still run goes on
    const WeightPoint& runStart = points[stillFrom];
    const double drop = a.kg - b.kg;
    const bool stuck = a.time - runStart.time >= kStillStretch && drop > 0 && drop > kStuckDropFactor * typical;
    if (stuck) {
      pieces.push_back({runStart.time, b.time, drop, false});
    } else {
      closeRun(i - 1);
      if (-drop <= refillKg && b.time - a.time <= kLongestGap) pieces.push_back({a.time, b.time, drop, true});
    }
    stillFrom = i;
  }
  closeRun(points.empty() ? 0 : points.size() - 1);
  return pieces;
}

// Calls f(siteDay, siteHour, seconds) for each site hour the span touches.
template <typename F>
void ForEachHour(int64_t from, int64_t to, F&& f) {
  for (int64_t t = from; t < to;) {
    const int64_t hourEnd = (SiteMidnightOf(SiteDayOf(t)) + (SiteHourOf(t) + 1) * kHourSeconds);
    const int64_t end = std::min(to, hourEnd);
    f(SiteDayOf(t), SiteHourOf(t), end - t);
    t = end;
  }
}

}  // namespace

const std::array<double, 24>& UsualHourShare() {
  static const std::array<double, 24> share = MakeUsualShare();
  return share;
}

UseProfile LearnUseProfile(const UseHistory& history, uint32_t capacityKg, int64_t now) {
  UseProfile profile;
  const int64_t today = SiteDayOf(now);
  const int64_t firstDay = today - kLearnDays;

  // Weights: use and covered seconds per day; use and seconds per hour of day.
  std::map<int64_t, double> dayUse;
  std::map<int64_t, int64_t> dayCover;
  std::array<double, 24> hourUse{};
  std::array<double, 24> hourSeconds{};
  const auto& usual = UsualHourShare();
  for (const UsePiece& piece : PiecesOf(history.weights, RefillThresholdKg(capacityKg))) {
    // Spread by the usual day's shape; a timed piece is short, so it barely matters.
    double weight = 0;
    ForEachHour(piece.from, piece.to, [&](int64_t, int hour, int64_t s) { weight += usual[hour] * s; });
    ForEachHour(piece.from, piece.to, [&](int64_t day, int hour, int64_t s) {
      dayCover[day] += s;
      if (weight > 0) dayUse[day] += piece.kg * usual[hour] * s / weight;
      if (piece.timed) {
        hourSeconds[hour] += s;
        hourUse[hour] += piece.kg * s / static_cast<double>(piece.to - piece.from);
      }
    });
  }

  std::map<int64_t, double> days;
  for (const auto& [day, cover] : dayCover)
    if (cover >= kCompleteDayCover) days[day] = std::max(0.0, dayUse[day]);
  for (const DayTotal& total : history.dispensed) days[total.siteDay] = std::max(0.0, total.kg);  // the server's count wins
  for (const auto& [day, kg] : days) {
    if (day < firstDay || day >= today) continue;
    (SiteWeekdayOfDay(day) == 0 ? profile.sundayUses : profile.workdayUses).push_back(kg);
  }

  const auto mean = [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  };
  if (!profile.sundayUses.empty() && mean(profile.workdayUses) > 0)
    profile.sundayFactor = mean(profile.sundayUses) / mean(profile.workdayUses);

  // The hours: learned rates where every hour of the day was seen, blended
  // with the usual day until a week of hours is behind them.
  const double seenHours = std::accumulate(hourSeconds.begin(), hourSeconds.end(), 0.0) / kHourSeconds;
  const bool everyHour = std::all_of(hourSeconds.begin(), hourSeconds.end(), [](double s) { return s >= kHourSeconds; });
  std::array<double, 24> rate{};
  double rateSum = 0;
  for (int h = 0; h < 24; ++h) {
    rate[h] = hourSeconds[h] > 0 ? std::max(0.0, hourUse[h]) / hourSeconds[h] : 0;
    rateSum += rate[h];
  }
  const double learned = everyHour && rateSum > 0 ? std::min(1.0, seenHours / (7 * 24)) : 0;
  profile.hoursLearned = learned > 0 ? seenHours : 0;
  for (int h = 0; h < 24; ++h)
    profile.hourShare[h] = learned * (rateSum > 0 ? rate[h] / rateSum : 0) + (1 - learned) * usual[h];
  return profile;
}

}  // namespace quarnel::forecast
