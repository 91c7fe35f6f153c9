#include "core/datacenter/alarm_texts.h"

#include <cstdio>
#include <ctime>

namespace quarnel {

std::string AlarmStatusText(const AlarmRecord& alarm) {
  std::string text =
      std::string(AlarmKindName(alarm.kind)) + "    罐号:" + alarm.tankNo + "     仪表ID：" + alarm.instrumentId;
  if (alarm.kind == AlarmKind::kForecastLow && !alarm.note.empty()) text += "     " + alarm.note;
  return text;
}

std::string ForecastAlarmNote(int64_t alarmAt) {
  const std::time_t t = static_cast<std::time_t>(alarmAt);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%02d-%02d %02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
  return std::string("预计报警时间：") + text;
}

std::string OfflineAtLoginText(int count) { return "登录时离线设备：" + std::to_string(count) + "台"; }

}  // namespace quarnel
