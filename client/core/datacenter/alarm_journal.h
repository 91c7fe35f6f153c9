#pragma once
// Alarm changes on their way to the alarm table. Whoever changes the alarm
// book posts them here, in order, without touching the database; the data
// center's worker writes them one statement at a time, so a thread that
// shares the database (the user interface's device reads and updates) waits
// for at most one alarm statement.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "core/store/alarm_record.h"

namespace quarnel {

class AlarmStore;

class AlarmJournal {
 public:
  enum class Change { kRaised, kAcknowledged, kCleared };
  struct Entry {
    Change change;
    AlarmRecord alarm;  // as it is after the change
  };

  void Post(Change change, const AlarmRecord& alarm);
  size_t Pending() const;

  // Writes the waiting entries, oldest first, until none is left; without a
  // store they are dropped. One caller at a time. Returns the number of
  // entries the store refused (reported on standard error).
  int WritePending(AlarmStore* store);

 private:
  std::optional<Entry> Take();

  mutable std::mutex lock_;  // held only to add or take one entry
  std::deque<Entry> entries_;
  std::mutex writing_;  // keeps the entries in order between two writers
};

}  // namespace quarnel
