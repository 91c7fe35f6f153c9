#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/settings/client_settings.h"

namespace quarnel {

inline constexpr std::string_view kSettingsSection = "config";

// What a key holds, and the field it fills.
struct TextSetting {
  std::string ClientSettings::*field;
};
struct SecretSetting {  // text stored in protected form
  std::string ClientSettings::*field;
  std::string_view valueWhenAbsent;
};
struct FlagSetting {
  bool ClientSettings::*field;
};
struct IntegerSetting {
  int32_t ClientSettings::*field;
};

struct SettingKey {
  std::string_view name;
  std::variant<TextSetting, SecretSetting, FlagSetting, IntegerSetting> kind;
};

// The keys of section "config" in the order they are read and written.
std::span<const SettingKey> SettingKeys();

}  // namespace quarnel
