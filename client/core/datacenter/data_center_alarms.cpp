// The alarms of the data center: the scan of the periodic job, the
// acknowledgements, and the alarm table that keeps them across runs.
#include <utility>

#include "core/datacenter/alarm_texts.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"

namespace quarnel {

void DataCenter::OpenAlarmStore() {
  alarmStore_ = AlarmStore::Open(store_);
  if (!alarmStore_) return;
  constexpr int64_t kDay = 86'400;
  alarmStore_->Prune(options_.clock() - AlarmStore::kKeptDays * kDay, AlarmStore::kMaxKeptAlarms);
  std::vector<AlarmRecord> kept;
  if (alarmStore_->LoadAll(kept)) model_.alarms.Restore(std::move(kept));
}

bool DataCenter::CheckLowMaterial() {
  AlarmTick tick;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    tick = model_.alarms.Scan(model_.devices, settings_.alarm, options_.clock());
  }
  for (const AlarmRecord& cleared : tick.cleared) alarmJournal_.Post(AlarmJournal::Change::kCleared, cleared);
  if (tick.raised) {
    alarmJournal_.Post(AlarmJournal::Change::kRaised, *tick.raised);
    PostStatusLine(AlarmStatusText(*tick.raised), STATUS_FAILURE, tick.raised->id);
  }
  if (tick.raised || !tick.cleared.empty()) PostNotification(NOTIFY_ALARMS);
  return tick.raised.has_value();
}

std::vector<AlarmRecord> DataCenter::Alarms() const {
  std::lock_guard<std::mutex> hold(modelLock_);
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
    const std::string& user = sessionUser_.empty() ? settings_.user : sessionUser_;
    acknowledged = model_.alarms.Acknowledge(ids, options_.clock(), user);
  }
  for (const AlarmRecord& alarm : acknowledged) alarmJournal_.Post(AlarmJournal::Change::kAcknowledged, alarm);
  if (!acknowledged.empty()) PostNotification(NOTIFY_ALARMS);
  return static_cast<int>(acknowledged.size());
}

void DataCenter::WritePendingAlarms() { alarmJournal_.WritePending(alarmStore_.get()); }

}  // namespace quarnel
