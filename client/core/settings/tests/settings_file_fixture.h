#pragma once
// config.ini and the secret key in a fresh folder, with the per-user config
// folder pointed into it: the ground of the tests of the settings file.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings_file.h"
#include "core/settings/tests/scoped_environment.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel::testing {

class SettingsFileFixture : public ::testing::Test {
 protected:
  // The settings read from a config.ini of these bytes.
  ClientSettings ReadFrom(const std::string& bytes) {
    WriteBytes(where_.iniPath, bytes);
    ClientSettings settings;
    ReadSettings(settings, where_);
    return settings;
  }
  std::string File() const { return ReadBytes(where_.iniPath); }

  TempFolder folder_;
  ScopedEnvironment configHome_{"XDG_CONFIG_HOME", folder_.File("config-home")};
  SettingsLocation where_{folder_.File("config.ini"), DefaultSecretKeyPath()};
};

}  // namespace quarnel::testing
