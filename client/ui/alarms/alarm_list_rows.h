#pragma once
// What the alarm list shows and exports, without a window: the columns, the
// text of each cell, the filter and the CSV records.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/report/csv_file.h"
#include "core/store/alarm_record.h"

namespace quarnel::ui {

enum AlarmListColumn : int {
  kAlarmRaisedAt,
  kAlarmKind,
  kAlarmTankNo,
  kAlarmInstrumentId,
  kAlarmRemaining,
  kAlarmAlarmWeight,
  kAlarmAcknowledgedAt,
  kAlarmAcknowledgedBy,
  kAlarmClearedAt,
  kAlarmColumnCount,
};

QStringList AlarmListHeaders();

// Local time "yyyy-MM-dd HH:mm:ss"; empty when there is none.
QString AlarmTimeText(std::optional<int64_t> secondsSince1970);
// A reading held as -1 is no weight and shows empty.
QString AlarmCellText(const quarnel::AlarmRecord& alarm, int column);

struct AlarmFilter {
  std::optional<quarnel::AlarmKind> kind;  // none: every kind
  bool unacknowledgedOnly = false;
  bool Accepts(const quarnel::AlarmRecord& alarm) const;
};

// Indexes into oldestFirst of the alarms the filter accepts, newest first.
std::vector<int> NewestFirst(const std::vector<quarnel::AlarmRecord>& oldestFirst, const AlarmFilter& filter);

// The CSV records of an export: the header "序号" and the column titles,
// then one record per alarm in the order given, numbered from 1.
std::vector<quarnel::CsvRow> AlarmCsvRows(const std::vector<const quarnel::AlarmRecord*>& alarms);

}  // namespace quarnel::ui
