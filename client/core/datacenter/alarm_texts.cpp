#include "core/datacenter/alarm_texts.h"

namespace quarnel {

std::string AlarmStatusText(const AlarmRecord& alarm) {
  return std::string(AlarmKindName(alarm.kind)) + "    罐号:" + alarm.tankNo + "     仪表ID：" + alarm.instrumentId;
}

std::string OfflineAtLoginText(int count) { return "登录时离线设备：" + std::to_string(count) + "台"; }

}  // namespace quarnel
