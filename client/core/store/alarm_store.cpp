#include "core/store/alarm_store.h"

#include <set>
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

// Brings a table of the first layout up to date: the columns it lacks are
// added, NULL in its rows. False for a table of another layout, which is
// left as it is.
bool AddMissingColumns(sqlite3* db, StatementExecutor& executor) {
  auto columns = PreparedStatement::Prepare(db, AlarmColumnsSql());
  QueryRows rows;
  if (!columns || !executor.RunQuery(*columns, {}, rows)) return false;
  std::set<std::string> present;
  for (const std::vector<QueryCell>& row : rows.rows)
    if (row.size() > 1) present.insert(TextOf(row[1]));
  const auto has = [&](int position) { return present.count(std::string(AlarmColumnName(position))) > 0; };
  for (int position = 1; position <= kAlarmFirstLayoutColumns; ++position)
    if (!has(position)) return false;
  for (int position = kAlarmFirstLayoutColumns + 1; position <= kAlarmColumnCount; ++position) {
    if (has(position)) continue;
    auto add = PreparedStatement::Prepare(db, AddAlarmColumnSql(position));
    if (!add || !executor.ExecuteStatement(*add, {})) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<AlarmStore> AlarmStore::Open(std::shared_ptr<DeviceStore> database) {
  if (!database || !database->IsOpen()) return nullptr;
  sqlite3* db = database->DatabaseHandle();
  StatementExecutor& executor = *database->Executor();
  auto create = PreparedStatement::Prepare(db, CreateAlarmTableSql());
  if (!create || !executor.ExecuteStatement(*create, {})) return nullptr;
  if (!AddMissingColumns(db, executor)) return nullptr;
  auto index = PreparedStatement::Prepare(db, CreateAlarmTimeIndexSql());
  if (!index || !executor.ExecuteStatement(*index, {})) return nullptr;
  std::unique_ptr<AlarmStore> store(new AlarmStore);
  store->insert_ = PreparedStatement::Prepare(db, InsertAlarmSql());
  store->acknowledge_ = PreparedStatement::Prepare(db, AcknowledgeAlarmSql());
  store->clear_ = PreparedStatement::Prepare(db, ClearAlarmSql());
  store->deleteBefore_ = PreparedStatement::Prepare(db, DeleteAlarmsBeforeSql());
  store->deleteBeyond_ = PreparedStatement::Prepare(db, DeleteAlarmsBeyondSql());
  store->load_ = PreparedStatement::Prepare(db, LoadAlarmsSql());
  store->loadOwned_ = PreparedStatement::Prepare(db, LoadOwnedAlarmsSql());
  store->nextId_ = PreparedStatement::Prepare(db, NextAlarmIdSql());
  if (!store->insert_ || !store->acknowledge_ || !store->clear_ || !store->deleteBefore_ ||
      !store->deleteBeyond_ || !store->load_ || !store->loadOwned_ || !store->nextId_) {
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
                                    OptionalTime(a.clearedAt),
                                    a.account,
                                    a.server,
                                    a.note.empty() ? DbValue{std::monostate{}} : DbValue{a.note}};
  return database_->Executor()->ExecuteStatement(*insert_, values) == 1;
}

bool AlarmStore::Acknowledge(int64_t id, int64_t at, std::string_view user) {
  const std::vector<DbValue> values{at, std::string(user), id};
  return database_->Executor()->ExecuteStatement(*acknowledge_, values).has_value();
}

bool AlarmStore::Clear(int64_t id, int64_t at, std::string_view note) {
  const std::vector<DbValue> values{at, note.empty() ? DbValue{std::monostate{}} : DbValue{std::string(note)}, id};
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

bool AlarmStore::LoadAll(std::vector<AlarmRecord>& out) { return Load(*load_, {}, out); }

bool AlarmStore::LoadOwnedBy(std::string_view account, std::string_view server, std::vector<AlarmRecord>& out) {
  const std::vector<DbValue> owner{std::string(account), std::string(server)};
  return Load(*loadOwned_, owner, out);
}

std::optional<int64_t> AlarmStore::NextId() {
  QueryRows rows;
  if (!database_->Executor()->RunQuery(*nextId_, {}, rows) || rows.rows.size() != 1 || rows.rows[0].empty())
    return std::nullopt;
  return OptionalIntegerOf(rows.rows[0][0]);
}

bool AlarmStore::Load(PreparedStatement& query, std::span<const DbValue> params, std::vector<AlarmRecord>& out) {
  out.clear();
  QueryRows rows;
  if (!database_->Executor()->RunQuery(query, params, rows)) return false;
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
    a.account = TextOf(CellAt(row, kAlarmColAccount));
    a.server = TextOf(CellAt(row, kAlarmColServer));
    a.note = TextOf(CellAt(row, kAlarmColNote));
  }
  return true;
}

}  // namespace quarnel
