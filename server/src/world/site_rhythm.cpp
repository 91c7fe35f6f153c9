#include "world/site_rhythm.h"

#include <algorithm>

#include "world/counter_random.h"
#include "world/site_time.h"

namespace sandrel::world {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kMinTruckDelay = 2 * kHour;
constexpr int64_t kMaxTruckDelay = 8 * kHour;
constexpr double kMinFillLevel = 0.85;
constexpr double kMaxFillLevel = 0.98;
constexpr double kScheduledSiteShare = 0.25;
constexpr double kPausingSiteShare = 0.3;
constexpr int kLongestPauseDays = 5;
constexpr int kLongestStickDays = 7;

constexpr int64_t kWorkStart = 7 * kHour;
constexpr int64_t kLunchStart = 12 * kHour;
constexpr int64_t kLunchEnd = 13 * kHour;
constexpr int64_t kWorkEnd = 19 * kHour;
constexpr double kLunchWeight = 0.4;
constexpr double kNightWeight = 0.02;

// A run of days that started with the given chance on one of the last
// `longest` days and lasts long enough to cover `day`.
bool InRun(uint64_t seed, uint64_t key, Purpose start, Purpose length, double chance, int shortest, int longest,
           int64_t day) {
  for (int back = 0; back < longest; ++back) {
    const auto first = static_cast<uint64_t>(day - back);
    if (UnitOf({seed, key, P(start), first}) >= chance) continue;
    const int days = shortest + static_cast<int>(UnitOf({seed, key, P(length), first}) * (longest - shortest + 1));
    if (back < days) return true;
  }
  return false;
}

}  // namespace

SiteRhythm SiteRhythm::Of(uint64_t seed, uint64_t siteKey) {
  SiteRhythm s;
  s.seed = seed;
  s.key = siteKey;
  s.sundayShare = BetweenOf(0.2, 0.5, {seed, siteKey, P(Purpose::kSundayShare)});
  s.truckDelay = static_cast<int64_t>(
      BetweenOf(kMinTruckDelay, kMaxTruckDelay, {seed, siteKey, P(Purpose::kTruckDelay)}));
  s.fillLevel = BetweenOf(0.86, 0.97, {seed, siteKey, P(Purpose::kFillLevel)});
  if (UnitOf({seed, siteKey, P(Purpose::kScheduled)}) < kScheduledSiteShare) {
    s.schedulePeriodDays = 2 + static_cast<int>(UnitOf({seed, siteKey, P(Purpose::kSchedulePeriod)}) * 2);
    s.scheduleSecond = 5 * kHour + static_cast<int64_t>(UnitOf({seed, siteKey, P(Purpose::kScheduleHour)}) * 3) * kHour;
  }
  if (UnitOf({seed, siteKey, P(Purpose::kPausing)}) < kPausingSiteShare) s.pauseChance = 0.04;
  return s;
}

bool SiteRhythm::PausedOn(int64_t siteDay) const {
  return pauseChance > 0 &&
         InRun(seed, key, Purpose::kPauseStart, Purpose::kPauseLength, pauseChance, 2, kLongestPauseDays, siteDay);
}

int64_t SiteRhythm::TruckDelayAt(int64_t time) const {
  const double jitter = BetweenOf(0.85, 1.15, {seed, key, P(Purpose::kTruckDelayJitter), static_cast<uint64_t>(time)});
  return std::clamp(static_cast<int64_t>(static_cast<double>(truckDelay) * jitter), kMinTruckDelay, kMaxTruckDelay);
}

double SiteRhythm::FillLevelAt(int64_t time) const {
  const double jitter = BetweenOf(-0.01, 0.01, {seed, key, P(Purpose::kFillJitter), static_cast<uint64_t>(time)});
  return std::clamp(fillLevel + jitter, kMinFillLevel, kMaxFillLevel);
}

bool SiteRhythm::ScheduledTruckIn(int64_t tickStart, int64_t tickSeconds) const {
  if (schedulePeriodDays == 0) return false;
  const int64_t day = SiteDay(tickStart);
  const int64_t second = SiteSecondOfDay(tickStart);
  const int64_t phase = static_cast<int64_t>(key % static_cast<uint64_t>(schedulePeriodDays));
  return (day + phase) % schedulePeriodDays == 0 && second <= scheduleSecond && scheduleSecond < second + tickSeconds;
}

TankRhythm TankRhythm::Of(uint64_t seed, uint64_t tankKey, bool sticky) {
  TankRhythm t;
  t.seed = seed;
  t.key = tankKey;
  t.dailyUseKg = BetweenOf(3000, 20000, {seed, tankKey, P(Purpose::kDailyUse)});
  t.sticky = sticky;
  return t;
}

double TankRhythm::UseInTick(const SiteRhythm& site, int64_t tickStart, int64_t tickSeconds) const {
  const int64_t day = SiteDay(tickStart);
  double use = dailyUseKg * BetweenOf(0.75, 1.25, {seed, key, P(Purpose::kDayFactor), static_cast<uint64_t>(day)});
  if (SiteWeekday(tickStart) == 0) use *= site.sundayShare;
  const double share = WorkingHoursWeight(SiteSecondOfDay(tickStart)) * static_cast<double>(tickSeconds) /
                       WorkingDaySeconds();
  // Batches of mortar: some ticks draw more, some less, the same on average.
  const double noise = BetweenOf(0.3, 1.7, {seed, key, P(Purpose::kTickNoise), static_cast<uint64_t>(tickStart)});
  return use * share * noise;
}

bool TankRhythm::StuckOn(int64_t siteDay) const {
  return sticky && InRun(seed, key, Purpose::kStuckStart, Purpose::kStuckLength, 0.2, 3, kLongestStickDays, siteDay);
}

double TankRhythm::StartLevel() const { return BetweenOf(0.3, 0.9, {seed, key, P(Purpose::kStartLevel)}); }

double WorkingHoursWeight(int64_t secondOfDay) {
  if (secondOfDay < kWorkStart || secondOfDay >= kWorkEnd) return kNightWeight;
  if (secondOfDay >= kLunchStart && secondOfDay < kLunchEnd) return kLunchWeight;
  return 1.0;
}

double WorkingDaySeconds() {
  constexpr double kWorking = kWorkEnd - kWorkStart - (kLunchEnd - kLunchStart);
  constexpr double kLunch = kLunchEnd - kLunchStart;
  constexpr double kNight = 24 * kHour - (kWorkEnd - kWorkStart);
  return kWorking + kLunchWeight * kLunch + kNightWeight * kNight;
}

}  // namespace sandrel::world
