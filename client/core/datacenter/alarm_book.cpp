#include "core/datacenter/alarm_book.h"

#include <algorithm>
#include <cstring>

#include "core/datacenter/alarm_conditions.h"
#include "core/datacenter/alarm_texts.h"
#include "core/datacenter/instrument_id_parse.h"
#include "core/store/instrument_id.h"
#include "protocol/gbk_text.h"

namespace quarnel {
namespace {

uint64_t KeyOf(const uint8_t* instrumentId) {
  uint64_t key;
  std::memcpy(&key, instrumentId, sizeof key);
  return key;
}

size_t Slot(AlarmKind kind) { return static_cast<size_t>(kind) - 1; }

constexpr std::array<AlarmKind, kAlarmKindCount> kRaisingOrder = {AlarmKind::kLowMaterial, AlarmKind::kBadReading,
                                                                   AlarmKind::kOffline, AlarmKind::kForecastLow};

}  // namespace

AlarmBook::Presence AlarmBook::NextPresence(Presence seen, bool online) {
  if (online) return Presence::kOnline;
  return seen == Presence::kOnline ? Presence::kWentOffline : seen == Presence::kUnseen ? Presence::kOffline : seen;
}

bool AlarmBook::Holds(AlarmKind kind, const GprsBaseInfo& device, Presence presence, bool longOffline,
                      bool forecastDue) {
  switch (kind) {
    case AlarmKind::kLowMaterial:
      return IsLowOnMaterial(device);
    case AlarmKind::kBadReading:
      return HasFaultyReading(device);
    case AlarmKind::kOffline:
      return presence == Presence::kWentOffline && !longOffline;
    case AlarmKind::kForecastLow:
      return forecastDue && !IsLowOnMaterial(device) && !HasFaultyReading(device);
  }
  return false;
}

bool AlarmBook::Recovered(AlarmKind kind, const GprsBaseInfo& device, const AlarmSettings& margin) {
  switch (kind) {
    case AlarmKind::kLowMaterial:
      return RefilledAboveMargin(device, margin);
    case AlarmKind::kBadReading:
      return !HasFaultyReading(device);
    case AlarmKind::kOffline:
      return device.Online();
    case AlarmKind::kForecastLow:
      return false;  // ForecastRefilled
  }
  return false;
}

// A 预计缺料 ends with the next fill: a valid reading above the one it was
// raised at by more than the margin of 缺料报警.
bool AlarmBook::ForecastRefilled(int64_t openId, const GprsBaseInfo& device, const AlarmSettings& margin) const {
  if (HasFaultyReading(device)) return false;
  const AlarmRecord* alarm = Find(openId);
  const int64_t raisedAt = alarm ? alarm->remaining : device.AlarmWeight();
  return device.Remaining() > raisedAt + (ClearingWeight(device, margin) - device.AlarmWeight());
}

void AlarmBook::Begin(std::string account, std::string server, std::vector<AlarmRecord> kept, int64_t firstFreeId) {
  account_ = std::move(account);
  server_ = std::move(server);
  records_.clear();
  tanks_.clear();
  unacknowledged_ = 0;
  loginListSeen_ = false;
  nextId_ = std::max(nextId_, firstFreeId);
  std::sort(kept.begin(), kept.end(), [](const AlarmRecord& a, const AlarmRecord& b) { return a.id < b.id; });
  for (AlarmRecord& alarm : kept) {
    if (!records_.empty() && alarm.id <= records_.back().id) continue;  // an id seen already
    if (!alarm.Cleared()) {
      const InstrumentId id = ParseInstrumentId(alarm.instrumentId);
      tanks_[KeyOf(id.data())].open[Slot(alarm.kind)] = alarm.id;
    }
    nextId_ = std::max(nextId_, alarm.id + 1);
    Append(std::move(alarm));
  }
}

AlarmTick AlarmBook::Scan(std::span<const GprsBaseInfo> devices, const AlarmSettings& margin, int64_t now,
                          const DeviceListFacts& facts) {
  AlarmTick tick;
  const uint64_t scan = ++scans_;
  const bool atLogin = !loginListSeen_;
  loginListSeen_ = true;
  int offline = 0;
  std::array<const GprsBaseInfo*, kAlarmKindCount> due{};  // by kind: the first in list order
  int64_t dueForecastAt = 0;  // the forecast of the due 预计缺料
  for (size_t i = 0; i < devices.size(); ++i) {
    const GprsBaseInfo& device = devices[i];
    Tank& tank = tanks_[KeyOf(device.InstrumentId())];
    if (tank.seenInScan == scan) continue;  // listed twice: its first record counts
    tank.seenInScan = scan;
    const bool longOffline = i < facts.longOffline.size() && facts.longOffline[i] != 0;
    const int64_t forecastAt = i < facts.forecastAlarmAt.size() ? facts.forecastAlarmAt[i] : 0;
    const bool forecastDue = margin.forecastHours > 0 && forecastAt > 0 &&
                             forecastAt <= now + int64_t{margin.forecastHours} * 3600;
    if (!device.Online()) ++offline;
    tank.presence = NextPresence(tank.presence, device.Online());
    for (AlarmKind kind : kRaisingOrder) {
      int64_t& openId = tank.open[Slot(kind)];
      if (openId == 0) continue;
      const bool recovered = kind == AlarmKind::kForecastLow ? ForecastRefilled(openId, device, margin)
                                                             : Recovered(kind, device, margin);
      if (recovered)
        End(openId, kind, now, {}, tick);
      else if (kind == AlarmKind::kOffline && longOffline)
        End(openId, kind, now, kLongOfflineNote, tick);
    }
    for (AlarmKind kind : kRaisingOrder) {
      const GprsBaseInfo*& first = due[Slot(kind)];
      if (!first && tank.open[Slot(kind)] == 0 && Holds(kind, device, tank.presence, longOffline, forecastDue)) {
        first = &device;
        if (kind == AlarmKind::kForecastLow) dueForecastAt = forecastAt;
      }
    }
  }
  for (AlarmKind kind : kRaisingOrder)
    if (const GprsBaseInfo* device = due[Slot(kind)])
      tick.raised.push_back(
          Raise(*device, kind, now, kind == AlarmKind::kForecastLow ? ForecastAlarmNote(dueForecastAt) : std::string()));

  if (facts.complete) {
    // Tanks that are no longer in the account's list: nothing will clear
    // their alarms, so they end here.
    const size_t before = tick.cleared.size();
    for (auto it = tanks_.begin(); it != tanks_.end();) {
      if (it->second.seenInScan == scan) {
        ++it;
        continue;
      }
      for (AlarmKind kind : kRaisingOrder) {
        int64_t& openId = it->second.open[Slot(kind)];
        if (openId != 0) End(openId, kind, now, kLeftListNote, tick);
      }
      it = tanks_.erase(it);
    }
    std::sort(tick.cleared.begin() + static_cast<std::ptrdiff_t>(before), tick.cleared.end(),
              [](const AlarmRecord& a, const AlarmRecord& b) { return a.id < b.id; });
  }
  if (atLogin) tick.offlineAtLogin = offline;
  return tick;
}

void AlarmBook::End(int64_t& openId, AlarmKind kind, int64_t now, std::string_view note, AlarmTick& tick) {
  if (AlarmRecord* alarm = FindMutable(openId)) {
    alarm->clearedAt = now;
    if (!note.empty()) alarm->note = note;  // a 预计缺料 keeps its forecast time
    tick.cleared.push_back(*alarm);
  } else {
    // Gone from memory, still in the table: the id is all it needs.
    AlarmRecord gone;
    gone.id = openId;
    gone.kind = kind;
    gone.clearedAt = now;
    gone.note = note;
    gone.account = account_;
    gone.server = server_;
    tick.cleared.push_back(std::move(gone));
  }
  openId = 0;
}

const AlarmRecord& AlarmBook::Raise(const GprsBaseInfo& device, AlarmKind kind, int64_t now, std::string note) {
  AlarmRecord alarm;
  alarm.id = nextId_++;
  alarm.kind = kind;
  alarm.tankNo = pelmark::ReadGbkFieldLossy(device.TankNoField(), GprsBaseInfo::kTankNoWidth);
  alarm.instrumentId = InstrumentIdText(device.InstrumentId());
  alarm.remaining = device.Remaining();
  alarm.alarmWeight = device.AlarmWeight();
  alarm.raisedAt = now;
  alarm.note = std::move(note);
  alarm.account = account_;
  alarm.server = server_;
  Tank& tank = tanks_[KeyOf(device.InstrumentId())];
  tank.open[Slot(kind)] = alarm.id;
  // Raised once per going offline: it stays open while the tank is offline.
  if (kind == AlarmKind::kOffline) tank.presence = Presence::kOffline;
  Append(std::move(alarm));
  return records_.back();
}

void AlarmBook::Append(AlarmRecord record) {
  if (!record.Acknowledged()) ++unacknowledged_;
  records_.push_back(std::move(record));
  while (records_.size() > std::max<size_t>(maxKept_, 1)) {
    if (!records_.front().Acknowledged()) --unacknowledged_;
    records_.pop_front();
  }
}

std::vector<AlarmRecord> AlarmBook::Acknowledge(std::span<const int64_t> ids, int64_t now, const std::string& user) {
  std::vector<AlarmRecord> acknowledged;
  for (int64_t id : ids) {
    AlarmRecord* alarm = FindMutable(id);
    if (!alarm || alarm->Acknowledged()) continue;
    alarm->acknowledgedAt = now;
    alarm->acknowledgedBy = user;
    --unacknowledged_;
    acknowledged.push_back(*alarm);
  }
  return acknowledged;
}

const AlarmRecord* AlarmBook::Find(int64_t id) const {
  auto at = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const AlarmRecord& alarm, int64_t wanted) { return alarm.id < wanted; });
  return at != records_.end() && at->id == id ? &*at : nullptr;
}

AlarmRecord* AlarmBook::FindMutable(int64_t id) { return const_cast<AlarmRecord*>(Find(id)); }

bool AlarmBook::IsOpen(const uint8_t* instrumentId, AlarmKind kind) const {
  auto found = tanks_.find(KeyOf(instrumentId));
  return found != tanks_.end() && found->second.open[Slot(kind)] != 0;
}

}  // namespace quarnel
