#pragma once
// The kept alarms: the table "报警记录" in the database file of the device
// table, on its connection and its executor. Unlike the device table it is
// not emptied at start-up; Prune keeps it to a bounded window. Each alarm
// belongs to an account on a server; a session loads only its own.
//
// Every operation is one statement under the executor's lock, so a thread
// that shares the database waits for at most one alarm statement.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/store/alarm_record.h"
#include "core/store/db_value.h"

namespace quarnel {

class DeviceStore;
class PreparedStatement;

class AlarmStore {
 public:
  // How much history is kept: at most this many days, at most this many rows.
  static constexpr int kKeptDays = 90;
  static constexpr int kMaxKeptAlarms = 100'000;

  // Creates the table beside the device table when missing and adds the
  // owner and note columns to a table of the first layout (its rows keep
  // no owner). nullptr when the device store is not open or a table of that
  // name has another layout.
  static std::unique_ptr<AlarmStore> Open(std::shared_ptr<DeviceStore> database);
  ~AlarmStore();
  AlarmStore(const AlarmStore&) = delete;
  AlarmStore& operator=(const AlarmStore&) = delete;

  bool Insert(const AlarmRecord& alarm);
  // Sets the acknowledgement of a row that has none yet; true also when the
  // row was acknowledged before (the first acknowledgement stays).
  bool Acknowledge(int64_t id, int64_t at, std::string_view user);
  // Sets the clearing time, and why it ended when its cause did not go
  // away, of a row that has none yet.
  bool Clear(int64_t id, int64_t at, std::string_view note = {});
  // Deletes the rows raised before raisedBefore, then all but the newest
  // maxKept. The number of rows deleted, or none on a database error.
  std::optional<int> Prune(int64_t raisedBefore, int maxKept = kMaxKeptAlarms);
  // Every row, oldest first. A row of an unknown kind is skipped.
  bool LoadAll(std::vector<AlarmRecord>& out);
  // The rows of one account on one server, oldest first.
  bool LoadOwnedBy(std::string_view account, std::string_view server, std::vector<AlarmRecord>& out);
  // The id after the largest in the table, whoever owns it: ids are unique
  // across accounts. None on a database error.
  std::optional<int64_t> NextId();

 private:
  AlarmStore() = default;
  bool Load(PreparedStatement& query, std::span<const DbValue> params, std::vector<AlarmRecord>& out);

  std::shared_ptr<DeviceStore> database_;  // declared first: outlives the statements
  std::unique_ptr<PreparedStatement> insert_, acknowledge_, clear_, deleteBefore_, deleteBeyond_, load_, loadOwned_,
      nextId_;
};

}  // namespace quarnel
