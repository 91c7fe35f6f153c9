#include "core/store/alarm_store.h"

#include <string>

#include "core/store/alarm_sql.h"
#include "core/store/device_store.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"

namespace quarnel {
namespace {

DbValue OptionalTime(const std::optional<int64_t>& time) {
  return time ? DbValue{*time} : DbValue{std::monostate{}};
}

const QueryCell& CellAt(const std::vector<QueryCell>& row, int position) {
  return row[static_cast<size_t>(position - 1)];
}

int64_t IntegerOf(const QueryCell& cell) {
  return cell.storage == QueryCell::Storage::kInteger ? cell.integer : 0;
}

std::optional<int64_t> OptionalIntegerOf(const QueryCell& cell) {
  if (cell.storage != QueryCell::Storage::kInteger) return std::nullopt;
  return cell.integer;
}

std::string TextOf(const QueryCell& cell) {
  return cell.storage == QueryCell::Storage::kText ? cell.text : std::string();
}

}  // namespace

std::unique_ptr<AlarmStore> AlarmStore::Open(std::shared_ptr<DeviceStore> database) {
  if (!database || !database->IsOpen()) return nullptr;
  sqlite3* db = database->DatabaseHandle();
  StatementExecutor& executor = *database->Executor();
  for (const std::string& sql : {CreateAlarmTableSql(), CreateAlarmTimeIndexSql()}) {
    auto create = PreparedStatement::Prepare(db, sql);
    if (!create || !executor.ExecuteStatement(*create, {})) return nullptr;
  }
  std::unique_ptr<AlarmStore> store(new AlarmStore);
  store->insert_ = PreparedStatement::Prepare(db, InsertAlarmSql());
  store->acknowledge_ = PreparedStatement::Prepare(db, AcknowledgeAlarmSql());
  store->clear_ = PreparedStatement::Prepare(db, ClearAlarmSql());
  store->deleteBefore_ = PreparedStatement::Prepare(db, DeleteAlarmsBeforeSql());
  store->deleteBeyond_ = PreparedStatement::Prepare(db, DeleteAlarmsBeyondSql());
  store->load_ = PreparedStatement::Prepare(db, LoadAlarmsSql());
  if (!store->insert_ || !store->acknowledge_ || !store->clear_ || !store->deleteBefore_ ||
      !store->deleteBeyond_ || !store->load_) {
    return nullptr;  // a table of another layout
  }
  store->database_ = std::move(database);
  return store;
}

AlarmStore::~AlarmStore() = default;

bool AlarmStore::Insert(const AlarmRecord& a) {
  const std::vector<DbValue> values{a.id,
                                    int64_t{static_cast<int32_t>(a.kind)},
                                    a.tankNo,
                                    a.instrumentId,
                                    int64_t{a.remaining},
                                    int64_t{a.alarmWeight},
                                    a.raisedAt,
                                    OptionalTime(a.acknowledgedAt),
                                    a.Acknowledged() ? DbValue{a.acknowledgedBy} : DbValue{std::monostate{}},
                                    OptionalTime(a.clearedAt)};
  return database_->Executor()->ExecuteStatement(*insert_, values) == 1;
}

bool AlarmStore::Acknowledge(int64_t id, int64_t at, std::string_view user) {
  const std::vector<DbValue> values{at, std::string(user), id};
  return database_->Executor()->ExecuteStatement(*acknowledge_, values).has_value();
}

bool AlarmStore::Clear(int64_t id, int64_t at) {
  const std::vector<DbValue> values{at, id};
  return database_->Executor()->ExecuteStatement(*clear_, values).has_value();
}

std::optional<int> AlarmStore::Prune(int64_t raisedBefore, int maxKept) {
  StatementExecutor& executor = *database_->Executor();
  const DbValue before{raisedBefore};
  const std::optional<int> old = executor.ExecuteStatement(*deleteBefore_, {&before, 1});
  if (!old) return std::nullopt;
  const DbValue keep{int64_t{maxKept < 0 ? 0 : maxKept}};
  const std::optional<int> surplus = executor.ExecuteStatement(*deleteBeyond_, {&keep, 1});
  if (!surplus) return std::nullopt;
  return *old + *surplus;
}

bool AlarmStore::LoadAll(std::vector<AlarmRecord>& out) {
  out.clear();
  QueryRows rows;
  if (!database_->Executor()->RunQuery(*load_, {}, rows)) return false;
  out.reserve(rows.rows.size());
  for (const std::vector<QueryCell>& row : rows.rows) {
    if (row.size() != static_cast<size_t>(kAlarmColumnCount)) return false;
    const std::optional<AlarmKind> kind = AlarmKindFromNumber(IntegerOf(CellAt(row, kAlarmColKind)));
    if (!kind) continue;
    AlarmRecord& a = out.emplace_back();
    a.id = IntegerOf(CellAt(row, kAlarmColId));
    a.kind = *kind;
    a.tankNo = TextOf(CellAt(row, kAlarmColTankNo));
    a.instrumentId = TextOf(CellAt(row, kAlarmColInstrumentId));
    a.remaining = static_cast<int32_t>(IntegerOf(CellAt(row, kAlarmColRemaining)));
    a.alarmWeight = static_cast<int32_t>(IntegerOf(CellAt(row, kAlarmColAlarmWeight)));
    a.raisedAt = IntegerOf(CellAt(row, kAlarmColRaisedAt));
    a.acknowledgedAt = OptionalIntegerOf(CellAt(row, kAlarmColAcknowledgedAt));
    if (a.acknowledgedAt) a.acknowledgedBy = TextOf(CellAt(row, kAlarmColAcknowledgedBy));
    a.clearedAt = OptionalIntegerOf(CellAt(row, kAlarmColClearedAt));
  }
  return true;
}

}  // namespace quarnel
