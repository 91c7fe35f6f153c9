#include "ui/views/history_curve/history_query.h"

#include "core/datacenter/weight_history.h"

namespace quarnel::ui {

namespace history_curve {

pelmark::WireTimestamp WireTimeOf(QDate date, QTime time) {
  pelmark::WireTimestamp t = pelmark::WireTimestamp::Unknown();
  if (date.isValid() && date.year() > 0 && date.year() <= 0xFFFF) {
    t.year = static_cast<uint16_t>(date.year());
    t.month = static_cast<uint8_t>(date.month());
    t.day = static_cast<uint8_t>(date.day());
  }
  if (time.isValid()) {
    t.hour = static_cast<uint8_t>(time.hour());
    t.minute = static_cast<uint8_t>(time.minute());
    t.second = static_cast<uint8_t>(time.second());
  }
  return t;
}

std::array<uint8_t, 24> QueryBytes(const QString& tankNo, QDate fromDate, QTime fromTime, QDate toDate, QTime toTime) {
  return quarnel::WeightHistoryRequest(tankNo.toStdString(), WireTimeOf(fromDate, fromTime),
                                       WireTimeOf(toDate, toTime));
}

}  // namespace history_curve

}  // namespace quarnel::ui
