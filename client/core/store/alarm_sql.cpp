#include "core/store/alarm_sql.h"

#include <array>

namespace quarnel {
namespace {

struct ColumnDef {
  std::string_view name;
  std::string_view type;
};

// Indexed by position - 1.
constexpr std::array<ColumnDef, kAlarmColumnCount> kColumns{{
    {"编号", "INTEGER PRIMARY KEY"},
    {"报警类型", "INTEGER NOT NULL"},
    {"罐号", "TEXT"},
    {"仪表SN号", "TEXT NOT NULL"},
    {"当前余量", "INTEGER"},
    {"报警重量", "INTEGER"},
    {"报警时间", "INTEGER NOT NULL"},
    {"确认时间", "INTEGER"},
    {"确认人", "TEXT"},
    {"解除时间", "INTEGER"},
    {"账号", "TEXT"},
    {"服务器", "TEXT"},
    {"备注", "TEXT"},
}};

std::string Table() { return "\"" + std::string(kAlarmTableName) + "\""; }

std::string Column(int position) {
  return "\"" + std::string(kColumns[static_cast<size_t>(position - 1)].name) + "\"";
}

std::string AllColumns() {
  std::string list;
  for (int position = 1; position <= kAlarmColumnCount; ++position) {
    if (position > 1) list += ", ";
    list += Column(position);
  }
  return list;
}

}  // namespace

std::string_view AlarmColumnName(int position) { return kColumns[static_cast<size_t>(position - 1)].name; }

std::string AlarmColumnsSql() {
  // The second column of each row is the column's name.
  return "PRAGMA table_info(" + Table() + ")";
}

std::string AddAlarmColumnSql(int position) {
  return "ALTER TABLE " + Table() + " ADD COLUMN " + Column(position) + " " +
         std::string(kColumns[static_cast<size_t>(position - 1)].type);
}

std::string CreateAlarmTableSql() {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + Table() + " (";
  for (int position = 1; position <= kAlarmColumnCount; ++position) {
    if (position > 1) sql += ", ";
    sql += Column(position) + " " + std::string(kColumns[static_cast<size_t>(position - 1)].type);
  }
  return sql + ")";
}

std::string CreateAlarmTimeIndexSql() {
  // The start-up pruning finds the old rows by their raising time.
  return "CREATE INDEX IF NOT EXISTS \"" + std::string(kAlarmTableName) + "_报警时间\" ON " + Table() +
         " (" + Column(kAlarmColRaisedAt) + ")";
}

std::string InsertAlarmSql() {
  std::string values;
  for (int position = 1; position <= kAlarmColumnCount; ++position) {
    if (position > 1) values += ", ";
    values += "?" + std::to_string(position);
  }
  return "INSERT INTO " + Table() + " (" + AllColumns() + ") VALUES (" + values + ")";
}

std::string AcknowledgeAlarmSql() {
  return "UPDATE " + Table() + " SET " + Column(kAlarmColAcknowledgedAt) + " = ?1, " +
         Column(kAlarmColAcknowledgedBy) + " = ?2 WHERE " + Column(kAlarmColId) + " = ?3 AND " +
         Column(kAlarmColAcknowledgedAt) + " IS NULL";
}

std::string ClearAlarmSql() {
  return "UPDATE " + Table() + " SET " + Column(kAlarmColClearedAt) + " = ?1, " + Column(kAlarmColNote) +
         " = ?2 WHERE " + Column(kAlarmColId) + " = ?3 AND " + Column(kAlarmColClearedAt) + " IS NULL";
}

std::string DeleteAlarmsBeforeSql() {
  return "DELETE FROM " + Table() + " WHERE " + Column(kAlarmColRaisedAt) + " < ?1";
}

std::string DeleteAlarmsBeyondSql() {
  // The id of the newest row that goes is the count-th one from the top.
  return "DELETE FROM " + Table() + " WHERE " + Column(kAlarmColId) + " <= (SELECT " + Column(kAlarmColId) +
         " FROM " + Table() + " ORDER BY " + Column(kAlarmColId) + " DESC LIMIT 1 OFFSET ?1)";
}

std::string LoadAlarmsSql() {
  return "SELECT " + AllColumns() + " FROM " + Table() + " ORDER BY " + Column(kAlarmColId) + " ASC";
}

std::string LoadOwnedAlarmsSql() {
  // A row without an owner (NULL) equals no account.
  return "SELECT " + AllColumns() + " FROM " + Table() + " WHERE " + Column(kAlarmColAccount) + " = ?1 AND " +
         Column(kAlarmColServer) + " = ?2 ORDER BY " + Column(kAlarmColId) + " ASC";
}

std::string NextAlarmIdSql() {
  return "SELECT coalesce(max(" + Column(kAlarmColId) + "), 0) + 1 FROM " + Table();
}

}  // namespace quarnel
