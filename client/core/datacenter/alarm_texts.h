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

// A 预计缺料 alarm adds its note, the forecast time: "预计报警时间：12-17 14:30".
std::string AlarmStatusText(const AlarmRecord& alarm);
// The note of a 预计缺料 alarm, in the computer's local time.
std::string ForecastAlarmNote(int64_t alarmAt);

// "登录时离线设备：N台"
std::string OfflineAtLoginText(int count);

}  // namespace quarnel
