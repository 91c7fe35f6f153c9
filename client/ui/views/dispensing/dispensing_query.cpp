/*
 * Checks and builds a query range: DayCount counts both end days, RangeRefusal tests that count,
 * and RequestRange packs the first day with it.
 */
#include "ui/views/dispensing/dispensing_query.h"

namespace quarnel::ui {

namespace dispensing {

// Both ends are included: 3 March to 5 March gives 2 + 1 = 3.
int DayCount(QDate first, QDate last) { return static_cast<int>(first.daysTo(last)) + 1; }

QString RangeRefusal(int dayCount) {
  // The upper limit is tested first; a count of 0 or less gets the order message instead.
  if (dayCount > kMaxQueryDays) return QStringLiteral("最多查询45天的打料数据！");
  if (dayCount <= 0) return QStringLiteral("结束日期不能早于开始日期！");
  return {};
}

quarnel::DispensingRequestRange RequestRange(QDate first, int dayCount) {
  quarnel::DispensingRequestRange range;
  range.firstYear = static_cast<uint16_t>(first.year());
  range.firstMonth = static_cast<uint8_t>(first.month());
  range.firstDay = static_cast<uint8_t>(first.day());
  range.dayCount = dayCount;
  return range;
}

}  // namespace dispensing

}  // namespace quarnel::ui
