/*
 * Turns the view's tank text and range pickers into a WeightHistoryQuery, converting each end of
 * the range with CalendarTimeOf.
 */
#include "ui/views/history_curve/history_query.h"

namespace quarnel::ui {

namespace history_curve {

namespace {
// The request carries the year in 16 bits.
constexpr int kLargestYear = 0xFFFF;
}  // namespace

quarnel::CalendarTime CalendarTimeOf(QDate date, QTime time) {
  quarnel::CalendarTime t;  // date and time unknown
  // Date and time are judged separately: a valid time keeps its parts even when the date falls
  // back to unknown.
  if (date.isValid() && date.year() > 0 && date.year() <= kLargestYear) {
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
  }
  if (time.isValid()) {
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
  }
  return t;
}

quarnel::WeightHistoryQuery QueryOf(const QString& tankNo, QDate fromDate, QTime fromTime, QDate toDate,
                                    QTime toTime) {
  return quarnel::WeightHistoryQuery{tankNo.toStdString(), CalendarTimeOf(fromDate, fromTime),
                                     CalendarTimeOf(toDate, toTime)};
}

}  // namespace history_curve

}  // namespace quarnel::ui
