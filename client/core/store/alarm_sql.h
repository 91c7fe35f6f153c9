#pragma once
// The statement texts of the alarm table "报警记录", kept in the same
// database file as the device table and keyed like it by 仪表SN号. They are
// made only from the fixed table and column names; every value is a ?N
// parameter. Times are seconds since 1970 UTC; a null time is "not yet".
//
// The owner columns (账号, 服务器) and the note came later: a table of the
// first layout gets them added when it is opened, and its rows, which have
// no owner, belong to no account.
#include <string>
#include <string_view>

namespace quarnel {

inline constexpr std::string_view kAlarmTableName = "报警记录";

// Column positions (from 1) in the order of the table and of every SELECT.
enum AlarmColumn : int {
  kAlarmColId = 1,
  kAlarmColKind,
  kAlarmColTankNo,
  kAlarmColInstrumentId,
  kAlarmColRemaining,
  kAlarmColAlarmWeight,
  kAlarmColRaisedAt,
  kAlarmColAcknowledgedAt,
  kAlarmColAcknowledgedBy,
  kAlarmColClearedAt,
  kAlarmColAccount,
  kAlarmColServer,
  kAlarmColNote,
};
inline constexpr int kAlarmColumnCount = 13;
// The columns of the first layout; those after them are added when missing.
inline constexpr int kAlarmFirstLayoutColumns = 10;

// The name of the column at a position.
std::string_view AlarmColumnName(int position);
std::string CreateAlarmTableSql();
std::string CreateAlarmTimeIndexSql();
std::string AlarmColumnsSql();         // one row per column of the table, its name second
std::string AddAlarmColumnSql(int position);
std::string InsertAlarmSql();          // ?1..?13 in column order
std::string AcknowledgeAlarmSql();     // ?1 time, ?2 user, ?3 id; only a row not yet acknowledged
std::string ClearAlarmSql();           // ?1 time, ?2 note, ?3 id; only a row not yet cleared
std::string DeleteAlarmsBeforeSql();   // ?1 time: rows raised before it
std::string DeleteAlarmsBeyondSql();   // ?1 count: all but the newest count rows
std::string LoadAlarmsSql();           // every row, oldest first
std::string LoadOwnedAlarmsSql();      // ?1 account, ?2 server: their rows, oldest first
std::string NextAlarmIdSql();          // one past the largest id (1 for an empty table)

}  // namespace quarnel
