/*
 * Keeps the local device table in an SQLite database. Opening creates the folder, the table and
 * the index, then compiles every statement once into Statements. Each public method then takes the
 * executor's lock, binds values to the prepared statements and maps the results to bools or
 * DeviceRecords. Live and info records arrive as raw byte buffers and are turned into DbValue
 * lists ordered like each statement's numbered parameters. Upserts try an UPDATE and fall back to
 * an INSERT. The batch variants wrap all records in one transaction, so a failure leaves the table
 * as it was. When the store is not open, every method returns false or an empty record.
 */
#include "store/device_store.h"

#include <array>
#include <system_error>

#include "store/ado_recordset.h"
#include "store/database_connection.h"
#include "store/device_columns.h"
#include "store/device_sources.h"
#include "store/prepared_statement.h"
#include "store/statement_executor.h"

namespace quarnel {
namespace {

using Hold = CStatementExecutor::Hold;

// Double quotes make the table name an SQL identifier, so it is read as a name and not as a
// keyword.
std::string Table() { return "\"" + std::string(kDeviceTableName) + "\""; }

// Builds "column = ?N" pairs numbered from 1 in the order given; for example {A, B} gives <A> =
// ?1, <B> = ?2. The values bound later must follow the same order.
std::string SetList(std::initializer_list<int> positions) {
  std::string list;
  int parameter = 1;
  for (int position : positions) {
    if (parameter > 1) list += ", ";
    list += QuotedColumn(position) + " = ?" + std::to_string(parameter++);
  }
  return list;
}

// Names columns 1..kDeviceColumnCount with parameters ?1..?N equal to their positions, so
// RowValues must give exactly one value per column, in position order.
std::string InsertSql() {
  std::string columns, values;
  for (int position = 1; position <= kDeviceColumnCount; ++position) {
    if (position > 1) {
      columns += ", ";
      values += ", ";
    }
    columns += QuotedColumn(position);
    values += "?" + std::to_string(position);
  }
  return "INSERT INTO " + Table() + " (" + columns + ") VALUES (" + values + ")";
}

// Values in column order, as the insert binds them.
std::vector<DbValue> RowValues(const DeviceRecord& d) {
  // Integer fields are widened to int64_t and online is wrapped in YesNo, so each one binds as the
  // DbValue alternative of that type.
  return {d.tankNo,
          d.companyName,
          d.siteName,
          d.stateText,
          int64_t{d.remaining},
          d.mortarType,
          d.contactPhone,
          d.timeStamp,
          d.instrumentId,
          int64_t{d.deviceStatus},
          d.coordX,
          d.coordY,
          d.description,
          YesNo{d.online},
          d.address,
          int64_t{d.longOffline},
          int64_t{d.detailTracking},
          int64_t{d.deviceFlag},
          int64_t{d.alarmWeight}};
}

// Reads the set's current row, so the caller positions the set first. Columns are fetched by their
// constants, not by their order in the select.
DeviceRecord ReadRow(const CADORecordset& set) {
  DeviceRecord d;
  set.GetText(kColTankNo, d.tankNo);
  set.GetText(kColCompanyName, d.companyName);
  set.GetText(kColSiteName, d.siteName);
  set.GetText(kColStateText, d.stateText);
  set.GetLong(kColRemaining, d.remaining);
  set.GetText(kColMortarType, d.mortarType);
  set.GetText(kColContactPhone, d.contactPhone);
  set.GetTimeStamp(kColTimeStamp, d.timeStamp);
  set.GetText(kColInstrumentId, d.instrumentId);
  set.GetInt(kColDeviceStatus, d.deviceStatus);
  set.GetDouble(kColCoordX, d.coordX);
  set.GetDouble(kColCoordY, d.coordY);
  set.GetText(kColDescription, d.description);
  set.GetOnline(kColOnline, d.online);
  set.GetText(kColAddress, d.address);
  set.GetInt(kColLongOffline, d.longOffline);
  set.GetInt(kColDetailTracking, d.detailTracking);
  set.GetInt(kColDeviceFlag, d.deviceFlag);
  set.GetLong(kColAlarmWeight, d.alarmWeight);
  return d;
}

}  // namespace

// The error_code overload does not throw; if the working directory cannot be found, current_path
// returns an empty path and the result becomes the relative path DataBase/Database.db.
std::filesystem::path DefaultDeviceStorePath() {
  std::error_code error;
  return std::filesystem::current_path(error) / "DataBase" / "Database.db";
}

// Every statement of the table, compiled once when the store opens.
struct CDeviceStore::Statements {
  // Each pointer is set by Prepare; Prepare returns null rather than a partly filled set.
  std::unique_ptr<CPreparedStatement> clear, find, exists, insert, updateLive, updateInfo;
  // Indexed directly by column position, so slot 0 stays empty, as does every position that
  // OrderableDeviceColumns leaves out.
  std::array<std::unique_ptr<CPreparedStatement>, kDeviceColumnCount + 1> loadBy;  // by position

  // Any statement that fails to compile makes the whole result null, so an open store never lacks
  // a statement.
  static std::unique_ptr<Statements> Prepare(sqlite3* db) {
    auto s = std::make_unique<Statements>();
    s->clear = CPreparedStatement::Prepare(db, "DELETE FROM " + Table());
    s->find = CPreparedStatement::Prepare(
        db, SelectDevicesSql("WHERE " + QuotedColumn(kColTankNo) + " = ?1 ORDER BY rowid LIMIT 1"));
    s->insert = CPreparedStatement::Prepare(db, InsertSql());
    // Only asks whether a row exists for an instrument id; UpsertLive needs it because updateLive
    // also reports zero rows when a row exists but nothing changed.
    s->exists =
        CPreparedStatement::Prepare(db, "SELECT 1 FROM " + Table() + " WHERE " +
                                            QuotedColumn(kColInstrumentId) + " = ?1 LIMIT 1");
    // Most devices report the same values as two seconds before; leaving
    // their rows alone saves rewriting (and encrypting) every page of the
    // table at every refresh.
    s->updateLive = CPreparedStatement::Prepare(
        db, "UPDATE " + Table() + " SET " +
                SetList({kColCoordX, kColCoordY, kColRemaining, kColOnline}) + " WHERE " +
                QuotedColumn(kColInstrumentId) + " = ?5 AND (" + QuotedColumn(kColCoordX) +
                " IS NOT ?1 OR " + QuotedColumn(kColCoordY) + " IS NOT ?2 OR " +
                QuotedColumn(kColRemaining) + " IS NOT ?3 OR " + QuotedColumn(kColOnline) +
                " IS NOT ?4)");
    // ?1..?10 follow the SetList order and ?11 is the key, which is the order UpsertInfo builds
    // its values in. This statement has no change test, so a count of zero means no row matched.
    s->updateInfo = CPreparedStatement::Prepare(
        db,
        "UPDATE " + Table() + " SET " +
            SetList({kColMortarType, kColAlarmWeight, kColTankNo, kColCompanyName, kColSiteName,
                     kColDescription, kColContactPhone, kColAddress, kColLongOffline, kColOnline}) +
            " WHERE " + QuotedColumn(kColInstrumentId) + " = ?11");
    if (!s->clear || !s->find || !s->exists || !s->insert || !s->updateLive || !s->updateInfo)
      return nullptr;
    // One ascending load statement is made for each orderable column; LoadDevices picks its
    // statement by the column's position.
    for (int position : OrderableDeviceColumns()) {
      // rowid breaks ties, so equal keys keep the order they arrived in.
      auto& load = s->loadBy[static_cast<size_t>(position)];
      load = CPreparedStatement::Prepare(
          db, SelectDevicesSql("ORDER BY " + QuotedColumn(position) + " ASC, rowid ASC"));
      if (!load) return nullptr;
    }
    return s;
  }

  // Succeeds only when exactly one row was inserted; a failed execute gives an empty optional,
  // which never equals 1.
  bool Insert(Hold& hold, const DeviceRecord& record) {
    const std::vector<DbValue> values = RowValues(record);
    return hold.Execute(*insert, values) == 1;
  }

  // Update and insert run under one hold of the lock, so two threads that
  // report the same new device cannot both insert it.
  bool UpsertLive(Hold& hold, const uint8_t* r) {
    const LiveValues v = LiveValuesOf(r);
    // The order is ?1 x, ?2 y, ?3 remaining, ?4 online, ?5 instrument id, matching updateLive's
    // placeholders.
    const std::vector<DbValue> values{v.coordX, v.coordY, int64_t{v.remaining}, YesNo{v.online},
                                      v.instrumentId};
    // The WHERE also requires some value to differ (IS NOT treats NULL as an ordinary value), so
    // zero changed rows means either that the row is already current or that there is no row. The
    // exists query below tells these two cases apart.
    const std::optional<int> changed = hold.Execute(*updateLive, values);
    if (!changed) return false;
    if (*changed > 0) return true;
    QueryRows row;
    const DbValue id{v.instrumentId};
    if (!hold.Query(*exists, {&id, 1}, row)) return false;
    // If a row exists, its values were already current, so this is success; otherwise the device
    // is new, and a record built from the live values is inserted.
    return !row.rows.empty() || Insert(hold, RecordFromLive(r));
  }

  // Zero changed rows can only mean the device is missing, so the record already built here is
  // inserted without an exists check.
  bool UpsertInfo(Hold& hold, const uint8_t* r, const LocalTimeConverter& toLocal) {
    const DeviceRecord d = RecordFromInfo(r, toLocal);
    const std::vector<DbValue> values{d.mortarType,
                                      int64_t{d.alarmWeight},
                                      d.tankNo,
                                      d.companyName,
                                      d.siteName,
                                      d.description,
                                      d.contactPhone,
                                      d.address,
                                      int64_t{d.longOffline},
                                      YesNo{InfoOnlineForUpdate(r)},
                                      d.instrumentId};
    const std::optional<int> changed = hold.Execute(*updateInfo, values);
    if (!changed) return false;
    return *changed > 0 || Insert(hold, d);
  }
};

CDeviceStore::CDeviceStore(LocalTimeConverter toLocal) : toLocal_(std::move(toLocal)) {}

CDeviceStore::~CDeviceStore() = default;

// A second open does nothing and reports success. Members are assigned only after every step has
// succeeded, so a failed open leaves the store closed and a later call can retry.
bool CDeviceStore::OpenDeviceStore(const std::filesystem::path& path, std::string_view password) {
  if (IsOpen()) return true;
  if (path.has_parent_path()) {
    std::error_code ignored;  // a folder that cannot be made fails the open below
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  auto connection = CDatabaseConnection::OpenConnection(path, password);
  if (!connection) return false;
  auto executor = CStatementExecutor::Create(connection->handle());
  if (!executor) return false;
  // Must run before Statements::Prepare, because SQLite cannot compile a statement that names a
  // table that does not exist yet.
  for (const std::string& sql : {CreateDeviceTableSql(), CreateDeviceIndexSql()}) {
    auto create = CPreparedStatement::Prepare(connection->handle(), sql);
    if (!create || !executor->ExecuteStatement(*create, {})) return false;
  }
  auto statements = Statements::Prepare(connection->handle());
  if (!statements) return false;
  connection_ = std::move(connection);
  executor_ = std::move(executor);
  statements_ = std::move(statements);
  return true;
}

bool CDeviceStore::ClearDevices() {
  // has_value means the delete ran, whether it removed rows or none.
  return IsOpen() && executor_->ExecuteStatement(*statements_->clear, {}).has_value();
}

DeviceRecord CDeviceStore::FindDeviceByTank(std::string_view tankNo) {
  if (!IsOpen()) return {};
  const DbValue key{std::string(tankNo)};
  CADORecordset set;
  // A closed store, a failed query and an unknown tank number all give a default DeviceRecord.
  if (!set.Open(*executor_, *statements_->find, {&key, 1}) || set.GetRecordCount() == 0) return {};
  set.MoveFirst();
  return ReadRow(set);
}

bool CDeviceStore::LoadDevices(std::vector<DeviceRecord>& list, std::string_view orderColumn) {
  // Cleared first, so every failure, including an orderColumn with no position, leaves the caller
  // an empty list.
  list.clear();
  const std::optional<int> position = OrderColumnPosition(orderColumn);
  if (!IsOpen() || !position) return false;
  CADORecordset set;
  if (!set.Open(*executor_, *statements_->loadBy[static_cast<size_t>(*position)])) return false;
  // An empty table counts as success and leaves the list empty.
  if (set.GetRecordCount() == 0) return true;
  list.reserve(static_cast<size_t>(set.GetRecordCount()));
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) list.push_back(ReadRow(set));
  return true;
}

bool CDeviceStore::UpdateLiveValues(const uint8_t* gprsBaseInfo) {
  if (!IsOpen() || !gprsBaseInfo) return false;
  // The lock is held across UpsertLive's update, check and insert.
  Hold hold = executor_->Lock();
  return statements_->UpsertLive(hold, gprsBaseInfo);
}

bool CDeviceStore::UpdateLiveValuesBatch(const uint8_t* records, int count) {
  // Rejects a negative count, and a null buffer when count is nonzero; a count of 0 commits an
  // empty transaction.
  if (!IsOpen() || count < 0 || (count > 0 && !records)) return false;
  Hold hold = executor_->Lock();
  if (!hold.Begin()) return false;
  for (int i = 0; i < count; ++i) {
    // Records lie kGprsBaseInfoSize bytes apart, so record 3 starts at records + 3 *
    // kGprsBaseInfoSize. The product is computed in size_t, so it cannot overflow int.
    if (!statements_->UpsertLive(hold, records + static_cast<size_t>(i) * kGprsBaseInfoSize)) {
      return false;  // the hold rolls the whole batch back
    }
  }
  // Success needs every upsert to succeed and the commit as well.
  return hold.Commit();
}

bool CDeviceStore::InsertFromLive(const uint8_t* gprsBaseInfo) {
  if (!IsOpen() || !gprsBaseInfo) return false;
  Hold hold = executor_->Lock();
  // Unlike UpdateLiveValues, this inserts without first trying an update.
  return statements_->Insert(hold, RecordFromLive(gprsBaseInfo));
}

bool CDeviceStore::UpdateInfoValues(const uint8_t* deviceInfo) {
  if (!IsOpen() || !deviceInfo) return false;
  Hold hold = executor_->Lock();
  // toLocal_, fixed at construction, is passed on to RecordFromInfo.
  return statements_->UpsertInfo(hold, deviceInfo, toLocal_);
}

bool CDeviceStore::UpdateInfoValuesBatch(const uint8_t* records, int count) {
  if (!IsOpen() || count < 0 || (count > 0 && !records)) return false;
  Hold hold = executor_->Lock();
  if (!hold.Begin()) return false;
  for (int i = 0; i < count; ++i) {
    // Info records lie kDeviceInfoRecordSize bytes apart; otherwise this matches the live batch.
    if (!statements_->UpsertInfo(hold, records + static_cast<size_t>(i) * kDeviceInfoRecordSize,
                                 toLocal_)) {
      // Returning without Commit leaves the rollback to the hold, as in the live batch.
      return false;
    }
  }
  return hold.Commit();
}

bool CDeviceStore::InsertFromInfo(const uint8_t* deviceInfo) {
  if (!IsOpen() || !deviceInfo) return false;
  Hold hold = executor_->Lock();
  // Inserts the converted info record without the update attempt.
  return statements_->Insert(hold, RecordFromInfo(deviceInfo, toLocal_));
}

}  // namespace quarnel
