#include "core/settings/display_settings.h"

#include <algorithm>

#include "core/settings/ini_file.h"

namespace quarnel {
namespace {

constexpr std::string_view kStuckHours = "StuckHours";
constexpr int32_t kMaxStuckHours = 8760;  // a year

}  // namespace

void ReadDisplaySection(const IniFile& ini, DisplaySettings& settings) {
  const DisplaySettings defaults;
  settings.stuckHours = std::clamp(ini.ReadInt(kDisplaySection, kStuckHours, defaults.stuckHours), 1, kMaxStuckHours);
}

void WriteDisplaySection(IniFile& ini, const DisplaySettings& settings) {
  ini.WriteInt(kDisplaySection, kStuckHours, settings.stuckHours);
}

}  // namespace quarnel
