#pragma once
#include <string>
#include <vector>

#include "core/settings/client_settings.h"
#include "core/settings/ini_file.h"
#include "core/settings/secret_key_file.h"

namespace quarnel {

// Where the settings live: config.ini in the working folder, and the key
// for the stored passwords.
struct SettingsLocation {
  std::string iniPath = "config.ini";
  std::string keyPath = DefaultSecretKeyPath();
  KeyFileAccess keyAccess = KeyFileAccess::kOwnerOnly;
};

// A protected setting whose stored value the key does not open: its field
// holds the stored value as it stands, and the next write keeps it so.
struct LockedSetting {
  std::string key;     // "passport", "dbpassword", "ak"
  std::string reason;  // why it did not open
};

// One read or one write of config.ini: loads the document when made and
// saves it when closed or destroyed, so every read also rewrites the file in
// the canonical layout (and creates an empty one where there was none).
// Lines behind a line the loader cannot read are written back unchanged.
class SettingsFile {
  // Declared first: it is loaded while `loaded` is initialised.
  IniFile document;
  bool closed = false;

 public:
  explicit SettingsFile(std::string path);
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  IniFile& Document() { return document; }
  // Saves now instead of at destruction; true when the file is on disk.
  bool Close();

  // What the load returned: true when the document has a section.
  const bool loaded;
};

// Fills settings from the file. Keys that are absent, or that stand behind a
// line the loader cannot read, keep the values for absent keys. The
// protected settings that cannot be unlocked go to locked when given. True
// when the file was there and read to its end.
bool ReadSettings(ClientSettings& settings, const SettingsLocation& where = {},
                  std::vector<LockedSetting>* locked = nullptr);

// The protected settings' values as the file stores them, without changing
// the file; empty when there is none or no file.
std::vector<std::string> StoredProtectedValues(const std::string& iniPath);

// Writes settings into section "config" of the file, keeping other sections,
// keys and comments; missing keys are appended in order. Passwords are stored
// protected (a value still locked as it was read); when no key can be had, a
// password key keeps what the file held.
// True when the file was saved.
bool WriteSettings(const ClientSettings& settings, const SettingsLocation& where = {});

}  // namespace quarnel
