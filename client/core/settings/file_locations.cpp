#include "core/settings/file_locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/settings/secret_key_file.h"

namespace quarnel {
namespace {

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The XDG base folder: the variable when absolute, else <home>/<fallback>.
std::string BaseFolder(const std::string& variable, const std::string& home, const char* fallback) {
  if (IsAbsolute(variable)) return variable;
  if (home.empty()) return {};
  return home + "/" + fallback;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace

std::string UserHomeFolder() {
  const std::string home = Variable("HOME");
  if (IsAbsolute(home)) return home;
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

std::string ConfigHome(const std::string& xdgConfigHome, const std::string& home) {
  return BaseFolder(xdgConfigHome, home, ".config");
}

LocationInputs LocationInputs::FromProcess() {
  LocationInputs inputs;
  std::error_code error;
  inputs.workingFolder = std::filesystem::current_path(error).string();
  struct stat info {};
  // Any entry of that name counts, so that a file the program may not read
  // is reported there instead of being passed over silently.
  inputs.configInWorkingFolder = lstat(kConfigFileName, &info) == 0;
  inputs.home = UserHomeFolder();
  inputs.xdgConfigHome = Variable("XDG_CONFIG_HOME");
  inputs.xdgDataHome = Variable("XDG_DATA_HOME");
  inputs.xdgStateHome = Variable("XDG_STATE_HOME");
  return inputs;
}

FileLocations ResolveFileLocations(const LocationInputs& inputs) {
  const std::string config = ConfigHome(inputs.xdgConfigHome, inputs.home);
  const std::string data = BaseFolder(inputs.xdgDataHome, inputs.home, ".local/share");
  const std::string state = BaseFolder(inputs.xdgStateHome, inputs.home, ".local/state");
  FileLocations where;
  const std::string configFolder = config.empty() ? std::string() : Join(config, kProgramFolderName);
  if (inputs.configInWorkingFolder || config.empty() || data.empty() || state.empty()) {
    where.portable = true;
    where.configFile = Join(inputs.workingFolder, kConfigFileName);
    where.dataFolder = inputs.workingFolder;
    where.keyFile = Join(inputs.workingFolder, kSecretKeyFileName);
    if (!configFolder.empty()) where.earlierKeyFile = Join(configFolder, kSecretKeyFileName);
    where.logFolder = Join(inputs.workingFolder, "log");
    return where;
  }
  where.configFile = Join(configFolder, kConfigFileName);
  where.dataFolder = Join(data, kProgramFolderName);
  where.stateFolder = Join(state, kProgramFolderName);
  where.keyFile = Join(configFolder, kSecretKeyFileName);
  where.logFolder = where.stateFolder;
  return where;
}

}  // namespace quarnel
