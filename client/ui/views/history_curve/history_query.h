#pragma once
// The weight history query of the history view: the chosen tank number and
// the range from the start pickers to the end pickers, asked for as given.
#include <QDate>
#include <QString>
#include <QTime>

#include "core/datacenter/calendar_time.h"
#include "core/datacenter/weight_history_query.h"

namespace quarnel::ui {

namespace history_curve {

// A date that is not valid (or whose year does not fit 16 bits) becomes
// year, month and day 0; a time that is not valid becomes hour, minute and
// second CalendarTime::kUnknownTimePart.
quarnel::CalendarTime CalendarTimeOf(QDate date, QTime time);

quarnel::WeightHistoryQuery QueryOf(const QString& tankNo, QDate fromDate, QTime fromTime, QDate toDate,
                                    QTime toTime);

}  // namespace history_curve

}  // namespace quarnel::ui
