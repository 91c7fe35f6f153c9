#pragma once
// What "查询" of the dispensing view decides before anything is asked: the
// number of days of the range, whether the range is refused, and the range
// the core is asked for (the core adds the tank numbers).
#include <QDate>
#include <QString>

#include "core/datacenter/dispensing_summary.h"

namespace quarnel::ui {

namespace dispensing {

// The most days one query may cover (the core's table holds 45).
inline constexpr int kMaxQueryDays = 45;

// First and last day included: 1 for the same day, 0 or less when the last
// day is before the first. Counted in calendar days, so a daylight-saving
// change inside the range moves nothing.
int DayCount(QDate first, QDate last);

// The message that refuses a range of that many days, or an empty text when
// the range may be asked for.
QString RangeRefusal(int dayCount);

// The range of a query: the first day and the day count.
quarnel::DispensingRequestRange RequestRange(QDate first, int dayCount);

}  // namespace dispensing

}  // namespace quarnel::ui
