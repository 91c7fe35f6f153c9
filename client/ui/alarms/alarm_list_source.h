#pragma once
// Where the alarm list gets its alarms and sends its acknowledgements.
#include <QList>
#include <vector>

#include "core/store/alarm_record.h"

namespace quarnel::ui {

class AlarmListSource {
 public:
  virtual ~AlarmListSource() = default;
  // The kept alarms, oldest first.
  virtual std::vector<quarnel::AlarmRecord> Alarms() const = 0;
  virtual void Acknowledge(const QList<qint64>& alarmIds) = 0;
};

}  // namespace quarnel::ui
