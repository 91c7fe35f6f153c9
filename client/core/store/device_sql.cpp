#include "core/store/device_sql.h"

#include <initializer_list>

#include "core/store/device_columns.h"

namespace quarnel {
namespace {

std::string Table() { return "\"" + std::string(kDeviceTableName) + "\""; }

std::string Column(int position) { return "\"" + std::string(DeviceColumnName(position)) + "\""; }

// "a" = ?1, "b" = ?2, ...
std::string SetList(std::initializer_list<int> positions) {
  std::string list;
  int parameter = 1;
  for (int position : positions) {
    if (parameter > 1) list += ", ";
    list += Column(position) + " = ?" + std::to_string(parameter++);
  }
  return list;
}

std::string SelectAllColumns() {
  std::string sql = "SELECT ";
  for (int position = 1; position <= kDeviceColumnCount; ++position) {
    if (position > 1) sql += ", ";
    sql += Column(position);
  }
  return sql + " FROM " + Table();
}

}  // namespace

std::string CreateDeviceTableSql() {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + Table() + " (";
  for (int position = 1; position <= kDeviceColumnCount; ++position) {
    if (position > 1) sql += ", ";
    sql += Column(position) + " " +
           std::string(DeviceColumns()[static_cast<size_t>(position - 1)].type);
  }
  return sql + ")";
}

std::string CreateDeviceIndexSql() {
  // Every update finds its row by instrument ID.
  return "CREATE INDEX IF NOT EXISTS \"" + std::string(kDeviceTableName) + "_仪表SN号\" ON " +
         Table() + " (" + Column(kColInstrumentId) + ")";
}

std::string DeleteAllDevicesSql() { return "DELETE FROM " + Table(); }

std::string FindDeviceByTankSql() {
  return SelectAllColumns() + " WHERE " + Column(kColTankNo) + " = ?1 ORDER BY rowid LIMIT 1";
}

std::string LoadDevicesSql(int orderPosition) {
  // rowid breaks ties, so rows with equal keys keep the order they arrived in.
  return SelectAllColumns() + " ORDER BY " + Column(orderPosition) + " ASC, rowid ASC";
}

std::string DeviceExistsSql() {
  return "SELECT 1 FROM " + Table() + " WHERE " + Column(kColInstrumentId) + " = ?1 LIMIT 1";
}

std::string InsertDeviceSql() {
  std::string columns, values;
  for (int position = 1; position <= kDeviceColumnCount; ++position) {
    if (position > 1) {
      columns += ", ";
      values += ", ";
    }
    columns += Column(position);
    values += "?" + std::to_string(position);
  }
  return "INSERT INTO " + Table() + " (" + columns + ") VALUES (" + values + ")";
}

std::string UpdateLiveValuesSql() {
  // Most devices report the same values as two seconds before; leaving their
  // rows alone saves rewriting (and encrypting) the table's pages at every
  // refresh. A device whose row is unchanged counts 0 rows, so the caller
  // tells "unchanged" from "missing" with DeviceExistsSql.
  return "UPDATE " + Table() + " SET " +
         SetList({kColCoordX, kColCoordY, kColRemaining, kColOnline}) + " WHERE " +
         Column(kColInstrumentId) + " = ?5 AND (" + Column(kColCoordX) + " IS NOT ?1 OR " +
         Column(kColCoordY) + " IS NOT ?2 OR " + Column(kColRemaining) + " IS NOT ?3 OR " +
         Column(kColOnline) + " IS NOT ?4)";
}

std::string UpdateInfoValuesSql() {
  return "UPDATE " + Table() + " SET " +
         SetList({kColMortarType, kColAlarmWeight, kColTankNo, kColCompanyName, kColSiteName,
                  kColDescription, kColContactPhone, kColAddress, kColLongOffline, kColOnline}) +
         " WHERE " + Column(kColInstrumentId) + " = ?11";
}

}  // namespace quarnel
