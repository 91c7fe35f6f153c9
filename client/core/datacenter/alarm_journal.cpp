#include "core/datacenter/alarm_journal.h"

#include <cstdio>

#include "core/store/alarm_store.h"

namespace quarnel {
namespace {

bool Write(AlarmStore& store, const AlarmJournal::Entry& entry) {
  const AlarmRecord& alarm = entry.alarm;
  switch (entry.change) {
    case AlarmJournal::Change::kRaised:
      return store.Insert(alarm);
    case AlarmJournal::Change::kAcknowledged:
      return store.Acknowledge(alarm.id, alarm.acknowledgedAt.value_or(0), alarm.acknowledgedBy);
    case AlarmJournal::Change::kCleared:
      return store.Clear(alarm.id, alarm.clearedAt.value_or(0), alarm.note);
  }
  return false;
}

}  // namespace

void AlarmJournal::Post(Change change, const AlarmRecord& alarm) {
  std::lock_guard<std::mutex> hold(lock_);
  entries_.push_back(Entry{change, alarm});
}

size_t AlarmJournal::Pending() const {
  std::lock_guard<std::mutex> hold(lock_);
  return entries_.size();
}

std::optional<AlarmJournal::Entry> AlarmJournal::Take() {
  std::lock_guard<std::mutex> hold(lock_);
  if (entries_.empty()) return std::nullopt;
  Entry entry = std::move(entries_.front());
  entries_.pop_front();
  return entry;
}

int AlarmJournal::WritePending(AlarmStore* store) {
  std::lock_guard<std::mutex> writer(writing_);
  int refused = 0;
  while (std::optional<Entry> entry = Take()) {
    if (!store || Write(*store, *entry)) continue;
    ++refused;
    std::fprintf(stderr, "alarm %lld of tank %s not stored\n", static_cast<long long>(entry->alarm.id),
                 entry->alarm.tankNo.c_str());
  }
  return refused;
}

}  // namespace quarnel
