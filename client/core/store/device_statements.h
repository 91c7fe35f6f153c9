#pragma once
// Every statement of the device table, compiled once when the store opens,
// and the update-or-insert steps built from them. The steps run under a
// hold of the executor's lock that the caller already has, so an update and
// the insert that may follow it are one step for every other thread: two
// threads that report the same new device cannot both insert it.
#include <array>
#include <cstdint>
#include <memory>

#include "core/store/device_columns.h"
#include "core/store/device_record.h"
#include "core/store/device_time.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"

struct sqlite3;

namespace quarnel {

class DeviceStatements {
 public:
  // nullptr when a statement does not compile (a table of another layout).
  static std::unique_ptr<DeviceStatements> Prepare(sqlite3* db);

  bool Insert(StatementExecutor::Hold& hold, const DeviceRecord& record);
  bool UpsertLive(StatementExecutor::Hold& hold, const uint8_t* gprsBaseInfo);
  bool UpsertInfo(StatementExecutor::Hold& hold, const uint8_t* deviceInfo,
                  const LocalTimeConverter& toLocal);

  PreparedStatement& clear() { return *clear_; }
  PreparedStatement& findByTank() { return *findByTank_; }
  // The load sorted by a sortable column, by its position.
  PreparedStatement& loadBy(int position) { return *loadBy_[static_cast<size_t>(position)]; }

 private:
  DeviceStatements() = default;

  std::unique_ptr<PreparedStatement> clear_, findByTank_, exists_, insert_, updateLive_,
      updateInfo_;
  std::array<std::unique_ptr<PreparedStatement>, kDeviceColumnCount + 1> loadBy_;
};

}  // namespace quarnel
