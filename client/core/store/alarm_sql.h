#pragma once
// The statement texts of the alarm table "报警记录", kept in the same
// database file as the device table and keyed like it by 仪表SN号. They are
// made only from the fixed table and column names; every value is a ?N
// parameter. Times are seconds since 1970 UTC; a null time is "not yet".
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
};
inline constexpr int kAlarmColumnCount = 10;

std::string CreateAlarmTableSql();
std::string CreateAlarmTimeIndexSql();
std::string InsertAlarmSql();          // ?1..?10 in column order
std::string AcknowledgeAlarmSql();     // ?1 time, ?2 user, ?3 id; only a row not yet acknowledged
std::string ClearAlarmSql();           // ?1 time, ?2 id; only a row not yet cleared
std::string DeleteAlarmsBeforeSql();   // ?1 time: rows raised before it
std::string DeleteAlarmsBeyondSql();   // ?1 count: all but the newest count rows
std::string LoadAlarmsSql();           // every row, oldest first

}  // namespace quarnel
