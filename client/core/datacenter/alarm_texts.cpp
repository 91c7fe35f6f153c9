#include "core/datacenter/alarm_texts.h"

namespace quarnel {

std::string AlarmStatusText(const AlarmRecord& alarm) {
  return std::string(AlarmKindName(alarm.kind)) + "    罐号:" + alarm.tankNo + "     仪表ID：" + alarm.instrumentId;
}

}  // namespace quarnel
