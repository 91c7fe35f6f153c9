/*
 * Turns kept alarm records into what the alarm list shows and exports: the column titles, the text
 * of each cell, the filter test, the newest-first index order and the CSV records. AlarmCellText
 * is the one source of cell text for both the table and the export, so an exported field matches
 * the cell it comes from. NewestFirst returns indexes, not copies, so the caller must keep the
 * vector it passed unchanged while it uses them.
 */
#include "ui/alarms/alarm_list_rows.h"

#include <QDateTime>

namespace quarnel::ui {

using quarnel::AlarmRecord;

// The titles must stay in AlarmListColumn order, because headers and cell text are both looked up
// by column; there is one title for each column before kAlarmColumnCount.
QStringList AlarmListHeaders() {
  return {QStringLiteral("报警时间"), QStringLiteral("报警类型"), QStringLiteral("罐号"),
          QStringLiteral("仪表ID"),   QStringLiteral("余量"),     QStringLiteral("报警重量"),
          QStringLiteral("确认时间"), QStringLiteral("确认人"),   QStringLiteral("解除时间")};
}

// An absent time gives an empty string, so an alarm not yet acknowledged or cleared leaves those
// cells blank; fromSecsSinceEpoch gives local time, so the text depends on the process's time
// zone.
QString AlarmTimeText(std::optional<int64_t> secondsSince1970) {
  if (!secondsSince1970) return {};
  return QDateTime::fromSecsSinceEpoch(*secondsSince1970).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A column outside the enum, including kAlarmColumnCount or a negative value, falls through the
// switch to an empty string.
QString AlarmCellText(const AlarmRecord& alarm, int column) {
  switch (column) {
    case kAlarmRaisedAt:
      return AlarmTimeText(alarm.raisedAt);
    case kAlarmKind:
      // The name is read as UTF-8 with an explicit length, so the bytes need not end in a null.
      return QString::fromUtf8(AlarmKindName(alarm.kind).data(), static_cast<qsizetype>(AlarmKindName(alarm.kind).size()));
    case kAlarmTankNo:
      return QString::fromStdString(alarm.tankNo);
    case kAlarmInstrumentId:
      return QString::fromStdString(alarm.instrumentId);
    case kAlarmRemaining:
      // Only the remaining weight uses -1 as "no weight"; alarmWeight has no such marker and
      // always prints its number.
      return alarm.remaining == -1 ? QString() : QString::number(alarm.remaining);
    case kAlarmAlarmWeight:
      return QString::number(alarm.alarmWeight);
    case kAlarmAcknowledgedAt:
      return AlarmTimeText(alarm.acknowledgedAt);
    case kAlarmAcknowledgedBy:
      return QString::fromStdString(alarm.acknowledgedBy);
    case kAlarmClearedAt:
      return AlarmTimeText(alarm.clearedAt);
  }
  return {};
}

// Both conditions must hold. An unset kind accepts every kind, and with unacknowledgedOnly false
// acknowledged alarms pass too; a set kind together with unacknowledgedOnly keeps only
// unacknowledged alarms of that kind.
bool AlarmFilter::Accepts(const AlarmRecord& alarm) const {
  return (!kind || alarm.kind == *kind) && (!unacknowledgedOnly || !alarm.Acknowledged());
}

std::vector<int> NewestFirst(const std::vector<AlarmRecord>& oldestFirst, const AlarmFilter& filter) {
  std::vector<int> shown;
  // Walks from the last index down, so oldest-first input comes out newest first: four accepted
  // alarms give 3, 2, 1, 0. Empty input starts at -1 and returns an empty vector.
  for (int i = static_cast<int>(oldestFirst.size()) - 1; i >= 0; --i)
    if (filter.Accepts(oldestFirst[static_cast<size_t>(i)])) shown.push_back(i);
  return shown;
}

std::vector<quarnel::CsvRow> AlarmCsvRows(const std::vector<const AlarmRecord*>& alarms) {
  std::vector<quarnel::CsvRow> rows;
  // One extra slot for the header record.
  rows.reserve(alarms.size() + 1);
  quarnel::CsvRow& header = rows.emplace_back();
  header.push_back("序号");
  for (const QString& title : AlarmListHeaders()) header.push_back(title.toStdString());
  // Numbers follow the order given and ignore the alarm ids; the pre-increment gives the first
  // alarm number 1.
  int number = 0;
  for (const AlarmRecord* alarm : alarms) {
    quarnel::CsvRow& row = rows.emplace_back();
    row.push_back(std::to_string(++number));
    // Each pointer is dereferenced without a check, so every entry must be non-null; each record
    // has the number followed by one field per column.
    for (int column = 0; column < kAlarmColumnCount; ++column) row.push_back(AlarmCellText(*alarm, column).toStdString());
  }
  return rows;
}

}  // namespace quarnel::ui
