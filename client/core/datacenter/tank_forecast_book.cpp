/*
 * Keeps per-tank weights, dispensing totals and learned use profiles under one lock, and fills the
 * forecast of each row that Annotate gets. Restore, a newly noted weight and TakeSummary only mark
 * profiles stale. Annotate relearns a stale profile and remakes a forecast only when its inputs
 * changed. The remaining methods pace the background summary.
 */
#include "core/datacenter/tank_forecast_book.h"

#include "core/forecast/site_clock.h"
#include "core/forecast/tank_forecast.h"

namespace quarnel {

std::vector<StoredWeight> TankForecastBook::Annotate(std::vector<DeviceRow>& rows, int64_t now, bool current) {
  std::vector<StoredWeight> added;
  std::lock_guard<std::mutex> hold(lock_);
  for (DeviceRow& row : rows) {
    // Rows are keyed by instrument ID, or by tank number when the ID is empty; a row with neither
    // keeps whatever forecast it came with.
    const std::string& key = row.instrumentId.empty() ? row.tankNo : row.instrumentId;
    if (key.empty()) continue;
    Tank& tank = tanks_[key];
    if (current && weights_.Note(key, now, row.remaining)) {
      added.push_back({key, now, row.remaining});
      tank.profileStale = true;
    }
    if (tank.profileStale) {
      forecast::UseHistory history;
      history.weights = weights_.Points(key);
      // Dispensing totals are looked up by tank number even when the tank itself is keyed by
      // instrument ID.
      if (const auto it = dispensed_.find(row.tankNo); it != dispensed_.end()) history.dispensed = it->second;
      tank.profile = forecast::LearnUseProfile(history, row.capacity, now);
      tank.profileStale = false;
      tank.made = false;
    }
    // made is false after a relearn, so a new profile always yields a new forecast; otherwise the
    // cached forecast is reused while remaining, alarm weight and capacity are unchanged.
    if (!tank.made || tank.remaining != row.remaining || tank.alarm != row.alarmWeight || tank.capacity != row.capacity) {
      tank.forecast = forecast::ForecastTank({now, row.remaining, row.alarmWeight, row.capacity}, tank.profile);
      tank.remaining = row.remaining;
      tank.alarm = row.alarmWeight;
      tank.capacity = row.capacity;
      tank.made = true;
    }
    row.forecast = tank.forecast;
  }
  return added;
}

void TankForecastBook::Restore(const std::vector<StoredWeight>& points) {
  std::lock_guard<std::mutex> hold(lock_);
  for (const StoredWeight& p : points) {
    weights_.Restore(p.instrumentId, {p.time, p.kg});
    tanks_[p.instrumentId].profileStale = true;
  }
}

void TankForecastBook::Prune(int64_t now) {
  std::lock_guard<std::mutex> hold(lock_);
  weights_.Prune(now);
}

bool TankForecastBook::TakeSummaryTurn(int64_t now) {
  std::lock_guard<std::mutex> hold(lock_);
  // Due when never asked, once kSummaryEvery has passed, or when the clock went back. With the
  // last summary at 10,000, now 12,000 waits, while now 13,600 or 9,000 asks.
  if (summaryAsked_ && now - lastSummary_ < kSummaryEvery && now >= lastSummary_) return false;
  summaryAsked_ = true;
  lastSummary_ = now;
  return true;
}

int64_t TankForecastBook::SummaryFirstDay(int64_t now) { return forecast::SiteDayOf(now) - kSummaryDays; }

void TankForecastBook::SummaryLost(int64_t now) {
  constexpr int64_t kRetryAfter = 300;
  std::lock_guard<std::mutex> hold(lock_);
  // Backdates the last summary so the turn comes 300 s later: now 10,000 sets 6,700, and at 10,300
  // the gap reaches 3,600.
  lastSummary_ = now - kSummaryEvery + kRetryAfter;
}

void TankForecastBook::TakeSummary(const DispensingTable& table, int64_t firstDay) {
  std::lock_guard<std::mutex> hold(lock_);
  for (int32_t i = 0; i < table.tanks; ++i) {
    std::vector<forecast::DayTotal> days;
    for (int32_t d = 0; d < table.days; ++d) days.push_back({firstDay + d, static_cast<double>(table.amounts[i][d])});
    dispensed_[table.labels[i]] = std::move(days);
  }
  // Every profile learns again with the new totals.
  for (auto& [key, tank] : tanks_) tank.profileStale = true;
}

}  // namespace quarnel
