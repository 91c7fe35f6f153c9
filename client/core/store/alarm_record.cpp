#include "core/store/alarm_record.h"

namespace quarnel {

std::string_view AlarmKindName(AlarmKind kind) {
  switch (kind) {
    case AlarmKind::kLowMaterial:
      return "缺料报警";
    case AlarmKind::kBadReading:
      return "读数异常";
    case AlarmKind::kOffline:
      return "离线报警";
    case AlarmKind::kForecastLow:
      return "预计缺料";
  }
  return "";
}

std::optional<AlarmKind> AlarmKindFromNumber(int64_t number) {
  if (number < 1 || number > kAlarmKindCount) return std::nullopt;
  return static_cast<AlarmKind>(number);
}

}  // namespace quarnel
