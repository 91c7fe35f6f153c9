// The alarms of the data center: the scan of the periodic job, the
// acknowledgements, and the alarm table that keeps them across runs.
#include <string>
#include <unordered_map>
#include <utility>

#include "core/datacenter/alarm_texts.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/store/instrument_id.h"

namespace quarnel {
namespace {

// The likely time each tank's forecast reaches its alarm weight, by instrument ID.
std::unordered_map<std::string, int64_t> ForecastAlarmTimes(const DeviceSnapshot& snapshot) {
  // Only tanks whose forecast is available, not already at the alarm weight and with a likely time
  // are listed; emplace keeps the first row when an instrument ID repeats.
  std::unordered_map<std::string, int64_t> times;
  for (const DeviceRow& row : snapshot.rows)
    if (row.forecast.available && !row.forecast.atAlarm && row.forecast.alarm.likely)
      times.emplace(row.instrumentId, *row.forecast.alarm.likely);
  return times;
}

}  // namespace

// The table is pruned for every account at start-up; a session loads only
// its own account's alarms (BeginAlarmSession).
void DataCenter::OpenAlarmStore() {
  // A null store from Open leaves alarms for this run only, and KeepsAlarms then reports false.
  // The prune drops records older than kKeptDays times 86,400 seconds before now, and also caps
  // the table at kMaxKeptAlarms.
  alarmStore_ = AlarmStore::Open(store_);
  if (!alarmStore_) return;
  constexpr int64_t kDay = 86'400;
  alarmStore_->Prune(options_.clock() - AlarmStore::kKeptDays * kDay, AlarmStore::kMaxKeptAlarms);
}

void DataCenter::BeginAlarmSession(const std::string& account, const std::string& server) {
  // What waits in the journal belongs to the book before: written first, so
  // that the load below finds it.
  WritePendingAlarms();
  std::vector<AlarmRecord> kept;
  int64_t firstFreeId = 1;
  if (alarmStore_) {
    // A failed load starts the session with no kept alarms rather than a partial list.
    if (!alarmStore_->LoadOwnedBy(account, server, kept)) kept.clear();
    // New alarm ids continue after the table's; with no store or no next id they start at 1.
    firstFreeId = alarmStore_->NextId().value_or(1);
  }
  // The store is read before the model lock is taken, so the lock never waits on the database.
  std::lock_guard<std::mutex> hold(modelLock_);
  model_.alarms.Begin(account, server, std::move(kept), firstFreeId);
}

bool DataCenter::CheckLowMaterial() {
  AlarmTick tick;
  // The snapshot is read under its own lock before the model lock is taken.
  const std::unordered_map<std::string, int64_t> forecastAt = ForecastAlarmTimes(*DeviceSnapshot());
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    std::vector<uint8_t> longOffline;
    std::vector<int64_t> forecasts;
    longOffline.reserve(model_.devices.size());
    // longOffline and forecasts stay index-aligned with model_.devices; a device without a
    // forecast time gets 0.
    for (const GprsBaseInfo& device : model_.devices) {
      longOffline.push_back(snapshotBuilder_.LongOffline(device));
      const auto found = forecastAt.find(InstrumentIdText(device.InstrumentId()));
      forecasts.push_back(found == forecastAt.end() ? 0 : found->second);
    }
    const DeviceListFacts facts{longOffline, model_.deviceListComplete, forecasts};
    tick = model_.alarms.Scan(model_.devices, settings_.alarm, options_.clock(), facts);
  }
  // Set only at the session's first device list. For example, 3 offline devices give a kind-1
  // line, and 0 gives kind 2.
  if (tick.offlineAtLogin) {
    const int offline = *tick.offlineAtLogin;
    PostStatus(OfflineAtLoginText(offline), offline > 0 ? STATUS_FAILURE : STATUS_SUCCESS);
  }
  // Journal entries and status lines are posted only after the model lock is released, as the lock
  // rules require.
  for (const AlarmRecord& cleared : tick.cleared) alarmJournal_.Post(AlarmJournal::Change::kCleared, cleared);
  for (const AlarmRecord& raised : tick.raised) {
    alarmJournal_.Post(AlarmJournal::Change::kRaised, raised);
    // Each raised alarm's status line carries its id.
    PostStatusLine(AlarmStatusText(raised), STATUS_FAILURE, raised.id);
  }
  if (!tick.raised.empty() || !tick.cleared.empty()) PostNotification(NOTIFY_ALARMS);
  return !tick.raised.empty();
}

std::vector<AlarmRecord> DataCenter::Alarms() const {
  std::lock_guard<std::mutex> hold(modelLock_);
  // The records are copied under the lock, so the caller holds a stable list.
  return {model_.alarms.Records().begin(), model_.alarms.Records().end()};
}

int DataCenter::UnacknowledgedAlarms() const {
  std::lock_guard<std::mutex> hold(modelLock_);
  return model_.alarms.Unacknowledged();
}

std::vector<int64_t> DataCenter::AcknowledgedAmong(const std::vector<int64_t>& ids) const {
  std::vector<int64_t> acknowledged;
  std::lock_guard<std::mutex> hold(modelLock_);
  for (int64_t id : ids)
    if (const AlarmRecord* alarm = model_.alarms.Find(id); alarm && alarm->Acknowledged()) acknowledged.push_back(id);
  return acknowledged;
}

int DataCenter::AcknowledgeAlarms(const std::vector<int64_t>& ids) {
  std::vector<AlarmRecord> acknowledged;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    // With no session user, the settings' user is recorded as the acknowledger.
    const std::string& user = sessionUser_.empty() ? settings_.user : sessionUser_;
    acknowledged = model_.alarms.Acknowledge(ids, options_.clock(), user);
  }
  // Acknowledge returns only the records it changed. Each is journaled, so a later
  // WritePendingAlarms stores it.
  for (const AlarmRecord& alarm : acknowledged) alarmJournal_.Post(AlarmJournal::Change::kAcknowledged, alarm);
  if (!acknowledged.empty()) PostNotification(NOTIFY_ALARMS);
  return static_cast<int>(acknowledged.size());
}

// The store pointer passed here is null when the database could not be opened.
void DataCenter::WritePendingAlarms() { alarmJournal_.WritePending(alarmStore_.get()); }

}  // namespace quarnel
