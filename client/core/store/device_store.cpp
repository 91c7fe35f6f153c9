#include "core/store/device_store.h"

#include <system_error>

#include "core/store/query_cursor.h"
#include "core/store/database_connection.h"
#include "core/store/device_row.h"
#include "core/store/device_sources.h"
#include "core/store/device_sql.h"
#include "core/store/device_statements.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"

namespace quarnel {

using Hold = StatementExecutor::Hold;

std::filesystem::path DefaultDeviceStorePath() {
  std::error_code error;
  return std::filesystem::current_path(error) / "DataBase" / "Database.db";
}

DeviceStore::DeviceStore(LocalTimeConverter toLocal) : toLocal_(std::move(toLocal)) {}

DeviceStore::~DeviceStore() = default;

sqlite3* DeviceStore::DatabaseHandle() const { return IsOpen() ? connection_->handle() : nullptr; }

bool DeviceStore::OpenDeviceStore(const std::filesystem::path& path, std::string_view password) {
  if (IsOpen()) return true;
  if (path.has_parent_path()) {
    std::error_code ignored;  // a folder that cannot be made fails the open below
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  auto connection = DatabaseConnection::OpenConnection(path, password);
  if (!connection) return false;
  auto executor = StatementExecutor::Create(connection->handle());
  if (!executor) return false;
  for (const std::string& sql : {CreateDeviceTableSql(), CreateDeviceIndexSql()}) {
    auto create = PreparedStatement::Prepare(connection->handle(), sql);
    if (!create || !executor->ExecuteStatement(*create, {})) return false;
  }
  auto statements = DeviceStatements::Prepare(connection->handle());
  if (!statements) return false;
  connection_ = std::move(connection);
  executor_ = std::move(executor);
  statements_ = std::move(statements);
  return true;
}

uint64_t DeviceStore::Revision() const { return IsOpen() ? executor_->Revision() : 0; }

bool DeviceStore::ClearDevices() {
  return IsOpen() && executor_->ExecuteStatement(statements_->clear(), {}).has_value();
}

DeviceRecord DeviceStore::FindDeviceByTank(std::string_view tankNo) {
  if (!IsOpen()) return {};
  const DbValue key{std::string(tankNo)};
  QueryCursor set;
  if (!set.Open(*executor_, statements_->findByTank(), {&key, 1}) || set.GetRecordCount() == 0)
    return {};
  set.MoveFirst();
  return ReadDeviceRow(set);
}

bool DeviceStore::LoadDevices(std::vector<DeviceRecord>& list, std::string_view orderColumn) {
  list.clear();
  const std::optional<int> position = OrderColumnPosition(orderColumn);
  if (!IsOpen() || !position) return false;
  // One cursor per thread, filled again in place by every load: the 2 s
  // refresh of the device list reads every row without a fresh allocation
  // per row.
  thread_local QueryCursor set;
  if (!set.Open(*executor_, statements_->loadBy(*position))) return false;
  if (set.GetRecordCount() == 0) return true;
  list.reserve(static_cast<size_t>(set.GetRecordCount()));
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) list.push_back(ReadDeviceRow(set));
  return true;
}

bool DeviceStore::UpdateLiveValues(const uint8_t* gprsBaseInfo) {
  if (!IsOpen() || !gprsBaseInfo) return false;
  Hold hold = executor_->Lock();
  return statements_->UpsertLive(hold, gprsBaseInfo);
}

bool DeviceStore::UpdateLiveValuesBatch(const uint8_t* records, int count) {
  if (!IsOpen() || count < 0 || (count > 0 && !records)) return false;
  Hold hold = executor_->Lock();
  if (!hold.Begin()) return false;
  for (int i = 0; i < count; ++i) {
    if (!statements_->UpsertLive(hold, records + static_cast<size_t>(i) * pelmark::kGprsBaseInfoSize)) {
      return false;  // the hold rolls the whole batch back
    }
  }
  return hold.Commit();
}

bool DeviceStore::InsertFromLive(const uint8_t* gprsBaseInfo) {
  if (!IsOpen() || !gprsBaseInfo) return false;
  Hold hold = executor_->Lock();
  return statements_->Insert(hold, RecordFromLive(gprsBaseInfo));
}

bool DeviceStore::UpdateInfoValues(const uint8_t* deviceInfo) {
  if (!IsOpen() || !deviceInfo) return false;
  Hold hold = executor_->Lock();
  return statements_->UpsertInfo(hold, deviceInfo, toLocal_);
}

bool DeviceStore::UpdateInfoValuesBatch(const uint8_t* records, int count) {
  if (!IsOpen() || count < 0 || (count > 0 && !records)) return false;
  Hold hold = executor_->Lock();
  if (!hold.Begin()) return false;
  for (int i = 0; i < count; ++i) {
    if (!statements_->UpsertInfo(hold, records + static_cast<size_t>(i) * pelmark::kDeviceInfoRecordSize,
                                 toLocal_)) {
      return false;
    }
  }
  return hold.Commit();
}

bool DeviceStore::InsertFromInfo(const uint8_t* deviceInfo) {
  if (!IsOpen() || !deviceInfo) return false;
  Hold hold = executor_->Lock();
  return statements_->Insert(hold, RecordFromInfo(deviceInfo, toLocal_));
}

}  // namespace quarnel
