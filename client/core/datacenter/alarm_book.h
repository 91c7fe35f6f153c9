#pragma once
// The alarm lifecycle of one account's tanks: raised, acknowledged, ended.
//
// Scan walks the device list once per tick of the periodic job. Every open
// alarm whose cause is gone ends; of the alarms that are due, each kind
// raises only the first in list order, so at most one new alarm of each kind
// appears per tick and the others follow tick by tick while their cause
// lasts. The kinds keep their own turns: offline tanks never hold back a low
// one. A tank has at most one open alarm of each kind:
//   缺料报警  a valid reading at or below the alarm weight; ends above the
//            alarm weight plus the margin, so a refilled tank that runs low
//            again raises a new one;
//   读数异常  a reading held as -1; ends when a valid reading returns;
//   离线报警  the tank went offline during the session (it was online in an
//            earlier list of the session) and is not marked long-term
//            offline; ends when it is online again, or with a note when it
//            is marked long-term offline. Tanks offline in the first list
//            of the session (the one at login) are counted, not alarmed.
//   预计缺料  the forecast reaches the alarm weight within [alarm]
//            ForecastHours (0: never) while the reading is above it; its
//            note says when; ends with the next fill (a reading above the
//            one it was raised at by more than the margin of 缺料报警).
// A tank that leaves a complete device list ends its open alarms with the
// note "设备已不在列表中".
//
// The book holds the alarms of one account on one server (Begin), every
// alarm of the kept window, oldest first. It is plain data under its
// owner's lock.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/datacenter/gprs_base_info.h"
#include "core/settings/alarm_settings.h"
#include "core/store/alarm_record.h"

namespace quarnel {

struct AlarmTick {
  std::vector<AlarmRecord> raised;   // at most one per kind: low material, reading, offline
  std::vector<AlarmRecord> cleared;  // as they are now, clearing time set
  // At the first list of the session: how many of its tanks were offline.
  std::optional<int> offlineAtLogin;
};

// What the scan knows of the device list besides its records.
struct DeviceListFacts {
  // Per device, in list order: non-zero where the server marks the tank
  // long-term offline. Shorter (or empty): the others are not marked.
  std::span<const uint8_t> longOffline;
  // The list holds every tank of the account, so a tank missing from it has
  // left the account's list. False for a list that missed some records.
  bool complete = true;
  // Per device, in list order: the likely time its forecast reaches the
  // alarm weight, 0 for none. Shorter (or empty): the others have none.
  std::span<const int64_t> forecastAlarmAt;
};

class AlarmBook {
 public:
  // In memory as in the table: the oldest go first beyond this many.
  explicit AlarmBook(size_t maxKept = 100'000) : maxKept_(maxKept) {}

  // Starts the session of an account on a server: the book then holds only
  // the alarms kept for them (those not ended are open again, so a tank
  // that is still low raises no second alarm), new alarms are theirs and
  // take ids from firstFreeId on (ids are unique across accounts), and the
  // next scan sees the list at login.
  void Begin(std::string account, std::string server, std::vector<AlarmRecord> kept, int64_t firstFreeId = 1);

  AlarmTick Scan(std::span<const GprsBaseInfo> devices, const AlarmSettings& margin, int64_t now,
                 const DeviceListFacts& facts = {});

  // Acknowledges the alarms of these ids that are not yet acknowledged and
  // returns them as they are now. Ids not in the book (another account's)
  // are passed over.
  std::vector<AlarmRecord> Acknowledge(std::span<const int64_t> ids, int64_t now, const std::string& user);

  const std::deque<AlarmRecord>& Records() const { return records_; }
  const AlarmRecord* Find(int64_t id) const;
  int Unacknowledged() const { return unacknowledged_; }
  bool IsOpen(const uint8_t* instrumentId, AlarmKind kind) const;

 private:
  // What the session has seen of a tank's online flag.
  enum class Presence : uint8_t {
    kUnseen,       // not yet in a list of this session
    kOnline,
    kOffline,      // offline since login or since its alarm was raised
    kWentOffline,  // was online in this session, is offline now: due
  };
  struct Tank {
    std::array<int64_t, kAlarmKindCount> open{};  // ids of the open alarms by kind; 0 for none
    Presence presence = Presence::kUnseen;
    uint64_t seenInScan = 0;
  };

  static Presence NextPresence(Presence seen, bool online);
  static bool Holds(AlarmKind kind, const GprsBaseInfo& device, Presence presence, bool longOffline, bool forecastDue);
  static bool Recovered(AlarmKind kind, const GprsBaseInfo& device, const AlarmSettings& margin);
  bool ForecastRefilled(int64_t openId, const GprsBaseInfo& device, const AlarmSettings& margin) const;

  AlarmRecord* FindMutable(int64_t id);
  const AlarmRecord& Raise(const GprsBaseInfo& device, AlarmKind kind, int64_t now, std::string note = {});
  void End(int64_t& openId, AlarmKind kind, int64_t now, std::string_view note, AlarmTick& tick);
  void Append(AlarmRecord record);

  size_t maxKept_;
  std::string account_;
  std::string server_;
  std::deque<AlarmRecord> records_;  // ascending ids
  std::unordered_map<uint64_t, Tank> tanks_;  // by instrument ID
  int64_t nextId_ = 1;
  int unacknowledged_ = 0;
  uint64_t scans_ = 0;
  bool loginListSeen_ = false;
};

}  // namespace quarnel
