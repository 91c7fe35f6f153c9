#pragma once
// What "查询" of the dispensing view decides before anything is sent: the
// number of days of the range, whether the range is refused, the request.
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/datacenter/gprs_base_info.h"

namespace quarnel::ui {

namespace dispensing {

// The most days one query may cover (the data center's table holds 45).
inline constexpr int kMaxQueryDays = 45;

// First and last day included: 1 for the same day, 0 or less when the last
// day is before the first. Counted in calendar days, so a daylight-saving
// change inside the range moves nothing.
int DayCount(QDate first, QDate last);

// The message that refuses a range of that many days, or an empty text when
// the range may be sent.
QString RangeRefusal(int dayCount);

// The 0x215B request: the first day, the day count and the tank number of
// every device, in list order.
std::vector<uint8_t> QueryBytes(QDate first, int dayCount, const std::vector<quarnel::GprsBaseInfo>& devices);

}  // namespace dispensing

}  // namespace quarnel::ui
