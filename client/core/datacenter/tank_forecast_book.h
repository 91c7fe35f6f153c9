#pragma once
// The forecast of every tank, kept by the core: the weights the program sees
// (per instrument ID, written to the local database), the daily dispensing
// totals the core asks for in the background once an hour (per tank
// number), each tank's learned use and its forecast. Annotate fills the
// forecast of each row of a new device snapshot.
//
// Its own lock, held for one operation; never while the database is written.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/datacenter/dispensing_summary.h"
#include "core/forecast/use_profile.h"
#include "core/forecast/weight_log.h"
#include "core/store/weight_sample_store.h"

namespace quarnel {

class TankForecastBook {
 public:
  static constexpr int64_t kSummaryEvery = 3600;  // seconds between background summaries
  static constexpr int kSummaryDays = 45;

  // Takes the rows' weights (one point per 10 minutes each) and sets each
  // row's forecast. Returns the new points, for the local database.
  // Weights are noted only from a current table (current: the link is up).
  std::vector<StoredWeight> Annotate(std::vector<DeviceRow>& rows, int64_t now, bool current = true);
  // Points read back from the local database.
  void Restore(const std::vector<StoredWeight>& points);
  void Prune(int64_t now);

  // Whether the background summary is due; when it is, it counts as asked.
  bool TakeSummaryTurn(int64_t now);
  // The first site day of the summary asked at `now` (the last day is yesterday).
  static int64_t SummaryFirstDay(int64_t now);
  // A background summary's answer: the totals of its tanks from firstDay on.
  void TakeSummary(const DispensingTable& table, int64_t firstDay);
  // A background summary went unanswered: asked again in a few minutes.
  void SummaryLost(int64_t now);

 private:
  struct Tank {
    forecast::UseProfile profile;
    bool profileStale = true;
    int32_t remaining = 0;
    int32_t alarm = 0;
    uint32_t capacity = 0;
    bool made = false;
    forecast::TankForecast forecast;
  };

  std::mutex lock_;
  forecast::WeightLog weights_;
  std::map<std::string, std::vector<forecast::DayTotal>> dispensed_;  // by tank number
  std::map<std::string, Tank> tanks_;  // by instrument ID (the tank number without one)
  int64_t lastSummary_ = 0;
  bool summaryAsked_ = false;
};

}  // namespace quarnel
