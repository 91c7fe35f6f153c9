#pragma once
// Section "display" of config.ini: how the views judge what they show.
// An absent key keeps its default.
//
//   [display]
//   StuckHours=24   ; an online tank whose weight has not changed for this
//                   ; many hours is marked "读数长时间未变"
//   LastChangeIndex=14 ; where the device list shows "最近变化" (-1 hidden)
#include <cstdint>
#include <string_view>

namespace quarnel {

class IniFile;

inline constexpr std::string_view kDisplaySection = "display";
// The position of the device list's column "最近变化" (ClientSettings).
inline constexpr std::string_view kLastChangeColumnKey = "LastChangeIndex";

struct DisplaySettings {
  int32_t stuckHours = 24;  // 1 to 8760

  bool operator==(const DisplaySettings&) const = default;
};

// Values out of range are brought to the nearest allowed one.
void ReadDisplaySection(const IniFile& ini, DisplaySettings& settings);
void WriteDisplaySection(IniFile& ini, const DisplaySettings& settings);

}  // namespace quarnel
