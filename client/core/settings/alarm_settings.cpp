#include "core/settings/alarm_settings.h"

#include <algorithm>

#include "core/settings/ini_file.h"

namespace quarnel {
namespace {

constexpr std::string_view kMarginPercent = "MarginPercent";
constexpr std::string_view kMarginMinimum = "MarginMinimum";
constexpr std::string_view kNotice = "Notice";
constexpr std::string_view kSound = "Sound";
constexpr std::string_view kForecastHours = "ForecastHours";
constexpr int32_t kLongestForecastHours = 720;

}  // namespace

void ReadAlarmSection(const IniFile& ini, AlarmSettings& settings) {
  const AlarmSettings defaults;
  settings.marginPercent = std::clamp(ini.ReadInt(kAlarmSection, kMarginPercent, defaults.marginPercent), 0, 100);
  settings.marginMinimum = std::max(ini.ReadInt(kAlarmSection, kMarginMinimum, defaults.marginMinimum), 0);
  settings.notice = ini.ReadBool(kAlarmSection, kNotice, defaults.notice);
  settings.sound = ini.ReadBool(kAlarmSection, kSound, defaults.sound);
  settings.forecastHours =
      std::clamp(ini.ReadInt(kAlarmSection, kForecastHours, defaults.forecastHours), 0, kLongestForecastHours);
}

void WriteAlarmSection(IniFile& ini, const AlarmSettings& settings) {
  ini.WriteInt(kAlarmSection, kMarginPercent, settings.marginPercent);
  ini.WriteInt(kAlarmSection, kMarginMinimum, settings.marginMinimum);
  ini.WriteBool(kAlarmSection, kNotice, settings.notice);
  ini.WriteBool(kAlarmSection, kSound, settings.sound);
  ini.WriteInt(kAlarmSection, kForecastHours, settings.forecastHours);
}

}  // namespace quarnel
