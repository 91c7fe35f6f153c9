#pragma once
// Section "alarm" of config.ini: when a low-material alarm clears, and how a
// new alarm reaches the operator besides the status list. An absent key
// keeps its default; values are read like the integers of section "config".
//
//   [alarm]
//   MarginPercent=5    ; clears above alarm weight + this share of the capacity,
//   MarginMinimum=100  ; but at least this many kilograms above it
//   Notice=1           ; a desktop notice for each new alarm
//   Sound=0            ; and a sound
//   ForecastHours=12   ; "预计缺料" when the forecast reaches the alarm weight
//                      ; within this many hours; 0: never
#include <cstdint>
#include <string_view>

namespace quarnel {

class IniFile;

inline constexpr std::string_view kAlarmSection = "alarm";

struct AlarmSettings {
  int32_t marginPercent = 5;    // 0 to 100
  int32_t marginMinimum = 100;  // kilograms, 0 or more
  bool notice = true;
  bool sound = false;
  int32_t forecastHours = 12;  // 0 to 720

  bool operator==(const AlarmSettings&) const = default;
};

// Values out of range are brought to the nearest allowed one.
void ReadAlarmSection(const IniFile& ini, AlarmSettings& settings);
void WriteAlarmSection(IniFile& ini, const AlarmSettings& settings);

}  // namespace quarnel
