#pragma once
// The alarm lifecycle of the tanks: raised, acknowledged, cleared.
//
// Scan walks the device list once per tick of the periodic job. Every open
// alarm whose cause is gone clears; of the alarms that are due, only the
// first in list order is raised, so at most one new alarm appears per tick
// and the others follow tick by tick while their cause lasts. A tank has at
// most one open alarm of each kind:
//   缺料报警  a valid reading at or below the alarm weight; clears above the
//            alarm weight plus the margin, so a refilled tank that runs low
//            again raises a new one;
//   读数异常  a reading held as -1; clears when a valid reading returns;
//   离线报警  the online flag is not 1; clears when it is 1 again.
// Of one tank's due alarms the order is low material, reading, offline.
//
// The book keeps every alarm of the kept window, oldest first. It is plain
// data under its owner's lock.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datacenter/gprs_base_info.h"
#include "core/settings/alarm_settings.h"
#include "core/store/alarm_record.h"

namespace quarnel {

struct AlarmTick {
  std::optional<AlarmRecord> raised;
  std::vector<AlarmRecord> cleared;  // as they are now, clearing time set
};

class AlarmBook {
 public:
  // In memory as in the table: the oldest go first beyond this many.
  explicit AlarmBook(size_t maxKept = 100'000) : maxKept_(maxKept) {}

  // Takes the alarms kept from earlier runs; those not cleared are open
  // again, so a tank that is still low raises no second alarm.
  void Restore(std::vector<AlarmRecord> kept);

  AlarmTick Scan(std::span<const GprsBaseInfo> devices, const AlarmSettings& margin, int64_t now);

  // Acknowledges the alarms of these ids that are not yet acknowledged and
  // returns them as they are now. Unknown ids are passed over.
  std::vector<AlarmRecord> Acknowledge(std::span<const int64_t> ids, int64_t now, const std::string& user);

  const std::deque<AlarmRecord>& Records() const { return records_; }
  const AlarmRecord* Find(int64_t id) const;
  int Unacknowledged() const { return unacknowledged_; }
  bool IsOpen(const uint8_t* instrumentId, AlarmKind kind) const;

 private:
  // Ids of a tank's open alarms by kind; 0 for none.
  using OpenAlarms = std::array<int64_t, kAlarmKindCount>;

  AlarmRecord* FindMutable(int64_t id);
  const AlarmRecord& Raise(const GprsBaseInfo& device, AlarmKind kind, int64_t now);
  void Append(AlarmRecord record);

  size_t maxKept_;
  std::deque<AlarmRecord> records_;  // ascending ids
  std::unordered_map<uint64_t, OpenAlarms> open_;  // by instrument ID
  int64_t nextId_ = 1;
  int unacknowledged_ = 0;
};

}  // namespace quarnel
