#include "core/datacenter/alarm_book.h"

#include <algorithm>
#include <cstring>

#include "core/datacenter/alarm_conditions.h"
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
                                                                   AlarmKind::kOffline};

bool Holds(AlarmKind kind, const GprsBaseInfo& device) {
  switch (kind) {
    case AlarmKind::kLowMaterial:
      return IsLowOnMaterial(device);
    case AlarmKind::kBadReading:
      return HasFaultyReading(device);
    case AlarmKind::kOffline:
      return !device.Online();
  }
  return false;
}

bool Recovered(AlarmKind kind, const GprsBaseInfo& device, const AlarmSettings& margin) {
  switch (kind) {
    case AlarmKind::kLowMaterial:
      return RefilledAboveMargin(device, margin);
    case AlarmKind::kBadReading:
      return !HasFaultyReading(device);
    case AlarmKind::kOffline:
      return device.Online();
  }
  return false;
}

}  // namespace

void AlarmBook::Restore(std::vector<AlarmRecord> kept) {
  std::sort(kept.begin(), kept.end(), [](const AlarmRecord& a, const AlarmRecord& b) { return a.id < b.id; });
  for (AlarmRecord& alarm : kept) {
    if (!records_.empty() && alarm.id <= records_.back().id) continue;  // an id seen already
    if (!alarm.Cleared()) {
      const InstrumentId id = ParseInstrumentId(alarm.instrumentId);
      open_[KeyOf(id.data())][Slot(alarm.kind)] = alarm.id;
    }
    nextId_ = std::max(nextId_, alarm.id + 1);
    Append(std::move(alarm));
  }
}

AlarmTick AlarmBook::Scan(std::span<const GprsBaseInfo> devices, const AlarmSettings& margin, int64_t now) {
  AlarmTick tick;
  const GprsBaseInfo* due = nullptr;
  AlarmKind dueKind = AlarmKind::kLowMaterial;
  for (const GprsBaseInfo& device : devices) {
    auto found = open_.find(KeyOf(device.InstrumentId()));
    if (found != open_.end()) {
      for (size_t slot = 0; slot < found->second.size(); ++slot) {
        int64_t& openId = found->second[slot];
        const AlarmKind kind = static_cast<AlarmKind>(slot + 1);
        if (openId == 0 || !Recovered(kind, device, margin)) continue;
        if (AlarmRecord* alarm = FindMutable(openId)) {
          alarm->clearedAt = now;
          tick.cleared.push_back(*alarm);
        } else {
          // Gone from memory, still in the table: the id is all it needs.
          AlarmRecord gone;
          gone.id = openId;
          gone.kind = kind;
          gone.clearedAt = now;
          tick.cleared.push_back(std::move(gone));
        }
        openId = 0;
      }
    }
    if (due) continue;
    for (AlarmKind kind : kRaisingOrder) {
      const bool open = found != open_.end() && found->second[Slot(kind)] != 0;
      if (!open && Holds(kind, device)) {
        due = &device;
        dueKind = kind;
        break;
      }
    }
  }
  if (due) tick.raised = Raise(*due, dueKind, now);
  return tick;
}

const AlarmRecord& AlarmBook::Raise(const GprsBaseInfo& device, AlarmKind kind, int64_t now) {
  AlarmRecord alarm;
  alarm.id = nextId_++;
  alarm.kind = kind;
  alarm.tankNo = pelmark::ReadGbkFieldLossy(device.TankNoField(), GprsBaseInfo::kTankNoWidth);
  alarm.instrumentId = InstrumentIdText(device.InstrumentId());
  alarm.remaining = device.Remaining();
  alarm.alarmWeight = device.AlarmWeight();
  alarm.raisedAt = now;
  open_[KeyOf(device.InstrumentId())][Slot(kind)] = alarm.id;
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
  auto found = open_.find(KeyOf(instrumentId));
  return found != open_.end() && found->second[Slot(kind)] != 0;
}

}  // namespace quarnel
