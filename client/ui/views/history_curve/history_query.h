#pragma once
// The 0x215D request of the history view: the chosen tank number and the
// range from the start pickers to the end pickers, sent as given.
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

#include "protocol/wire_timestamp.h"

namespace quarnel::ui {

namespace history_curve {

// A date that is not valid goes out as year, month and day 0, a time that is
// not valid as hour, minute and second 0xFF.
pelmark::WireTimestamp WireTimeOf(QDate date, QTime time);

std::array<uint8_t, 24> QueryBytes(const QString& tankNo, QDate fromDate, QTime fromTime, QDate toDate, QTime toTime);

}  // namespace history_curve

}  // namespace quarnel::ui
