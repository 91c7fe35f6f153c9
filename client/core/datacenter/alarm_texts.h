#pragma once
// The texts of the alarms: the status line of a raised alarm (its kind's
// name, the tank number and the instrument ID, as
// "缺料报警    罐号:A1     仪表ID：01 02 03 04 05 06 07 08"), the notes of
// alarms that ended without their tank's recovery, and the login's count of
// offline tanks.
#include <string>

#include "core/store/alarm_record.h"

namespace quarnel {

inline constexpr const char* kLeftListNote = "设备已不在列表中";
inline constexpr const char* kLongOfflineNote = "设备已标记为长期离线";

std::string AlarmStatusText(const AlarmRecord& alarm);

// "登录时离线设备：N台"
std::string OfflineAtLoginText(int count);

}  // namespace quarnel
