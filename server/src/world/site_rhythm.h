#pragma once
// Each site's and each tank's seeded habits, and what they mean at a given
// time: how much a tank uses in a tick, whether the site is paused that day,
// whether a reading sticks, when a truck comes and how full it fills.
#include <cstdint>

namespace sandrel::world {

struct SiteRhythm {
  uint64_t seed = 0;
  uint64_t key = 0;
  double sundayShare = 0.35;   // a Sunday's use against a working day's
  int64_t truckDelay = 0;      // seconds from the alarm weight to the truck, 2-8 h
  double fillLevel = 0.9;      // share of capacity a truck fills to, 85-98 %
  int schedulePeriodDays = 0;  // 0: trucks come only when called
  int64_t scheduleSecond = 0;  // the scheduled truck's time of day
  double pauseChance = 0;      // that a pause of some days starts on a given day

  static SiteRhythm Of(uint64_t seed, uint64_t siteKey);

  bool PausedOn(int64_t siteDay) const;
  // The delay of the truck called at `time`, and the level it fills to.
  int64_t TruckDelayAt(int64_t time) const;
  double FillLevelAt(int64_t time) const;
  // True when a scheduled truck comes in the tick that starts at tickStart.
  bool ScheduledTruckIn(int64_t tickStart, int64_t tickSeconds) const;
};

struct TankRhythm {
  uint64_t seed = 0;
  uint64_t key = 0;
  double dailyUseKg = 0;  // on a full working day
  bool sticky = false;    // its instrument's reading sticks now and then

  static TankRhythm Of(uint64_t seed, uint64_t tankKey, bool sticky);

  // Material drawn in the tick that starts at tickStart, before the site's pauses.
  double UseInTick(const SiteRhythm& site, int64_t tickStart, int64_t tickSeconds) const;
  bool StuckOn(int64_t siteDay) const;
  // A seeded start level, 30-90 % of capacity.
  double StartLevel() const;
};

// The share of a working day's use that falls in the hour of the day:
// 07:00-19:00 with a lunch break, almost nothing at night.
double WorkingHoursWeight(int64_t secondOfDay);
// The integral of WorkingHoursWeight over a day, in seconds.
double WorkingDaySeconds();

}  // namespace sandrel::world
