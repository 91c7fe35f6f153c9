#pragma once
// The status line of a raised alarm: its kind's name, the tank number and
// the instrument ID, as "缺料报警    罐号:A1     仪表ID：01 02 03 04 05 06 07 08".
#include <string>

#include "core/store/alarm_record.h"

namespace quarnel {

std::string AlarmStatusText(const AlarmRecord& alarm);

}  // namespace quarnel
