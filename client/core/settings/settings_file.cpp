#include "core/settings/settings_file.h"

#include <cstdio>
#include <optional>
#include <variant>

#include "core/settings/map_settings.h"
#include "core/settings/password_protection.h"
#include "core/settings/settings_keys.h"

namespace quarnel {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

SettingsFile::SettingsFile(std::string path)
    : document(std::move(path)), loaded(document.LoadFile()) {}

SettingsFile::~SettingsFile() { Close(); }

bool SettingsFile::Close() {
  if (closed) return false;
  closed = true;
  return document.SaveFile();
}

bool ReadSettings(ClientSettings& settings, const SettingsLocation& where, std::vector<LockedSetting>* locked) {
  SettingsFile file(where.iniPath);
  IniFile& ini = file.Document();
  PasswordProtector protector(where.keyPath, where.keyAccess);
  std::vector<LockedSetting> notOpened;
  const auto open = [&](std::string_view key, const std::string& stored) {
    if (std::optional<std::string> clear = protector.TryUnprotect(stored)) return *clear;
    notOpened.push_back({std::string(key), protector.LastError()});
    return stored;
  };
  for (const SettingKey& key : SettingKeys()) {
    std::visit(Overloaded{
                   [&](const TextSetting& text) {
                     settings.*text.field = ini.ReadWideString(kSettingsSection, key.name, "");
                   },
                   [&](const SecretSetting& secret) {
                     settings.*secret.field =
                         open(key.name, ini.ReadWideString(kSettingsSection, key.name, secret.valueWhenAbsent));
                   },
                   [&](const FlagSetting& flag) {
                     settings.*flag.field = ini.ReadBool(kSettingsSection, key.name, false);
                   },
                   [&](const IntegerSetting& integer) {
                     settings.*integer.field = ini.ReadInt(kSettingsSection, key.name, 0);
                   },
               },
               key.kind);
  }
  ReadMapSettings(ini, settings.map);
  settings.map.accessKey = open(kMapAccessKeyKey, settings.map.accessKey);
  ReadAlarmSection(ini, settings.alarm);
  ReadDisplaySection(ini, settings.display);
  settings.lastChangeColumn = ini.ReadInt(kDisplaySection, kLastChangeColumnKey, ClientSettings{}.lastChangeColumn);
  const bool readWhole = file.loaded && ini.LoadedWhole();
  file.Close();
  if (locked) *locked = std::move(notOpened);
  return readWhole;
}

std::vector<std::string> StoredProtectedValues(const std::string& iniPath) {
  IniFile ini(iniPath);  // read only: never saved
  ini.LoadFile();
  std::vector<std::string> values;
  const auto add = [&](std::string value) {
    if (value.starts_with(kProtectedPrefix)) values.push_back(std::move(value));
  };
  for (const SettingKey& key : SettingKeys())
    if (std::holds_alternative<SecretSetting>(key.kind)) add(ini.ReadWideString(kSettingsSection, key.name, ""));
  add(ini.ReadWideString(kMapSection, kMapAccessKeyKey, ""));
  return values;
}

bool WriteSettings(const ClientSettings& settings, const SettingsLocation& where) {
  SettingsFile file(where.iniPath);
  IniFile& ini = file.Document();
  PasswordProtector protector(where.keyPath, where.keyAccess);
  for (const SettingKey& key : SettingKeys()) {
    std::visit(Overloaded{
                   [&](const TextSetting& text) {
                     ini.WriteWideString(kSettingsSection, key.name, settings.*text.field, true);
                   },
                   [&](const SecretSetting& secret) {
                     const std::string& clear = settings.*secret.field;
                     if (clear.empty()) {
                       ini.WriteWideString(kSettingsSection, key.name, "", true);
                       return;
                     }
                     const std::optional<std::string> sealed = protector.StoredForm(clear);
                     if (sealed) {
                       ini.WriteWideString(kSettingsSection, key.name, *sealed, true);
                     } else {
                       std::fprintf(stderr, "config.ini: %.*s not stored: %s\n",
                                    static_cast<int>(key.name.size()), key.name.data(),
                                    protector.LastError().c_str());
                     }
                   },
                   [&](const FlagSetting& flag) {
                     ini.WriteBool(kSettingsSection, key.name, settings.*flag.field);
                   },
                   [&](const IntegerSetting& integer) {
                     ini.WriteInt(kSettingsSection, key.name, settings.*integer.field);
                   },
               },
               key.kind);
  }
  WriteMapSettings(ini, protector, settings.map);
  WriteAlarmSection(ini, settings.alarm);
  WriteDisplaySection(ini, settings.display);
  ini.WriteInt(kDisplaySection, kLastChangeColumnKey, settings.lastChangeColumn);
  return file.Close();
}

}  // namespace quarnel
