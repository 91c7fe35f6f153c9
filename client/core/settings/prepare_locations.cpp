#include "core/settings/prepare_locations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/settings/private_folder.h"

namespace quarnel {
namespace {

std::string FolderOf(const std::string& file) {
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : file.substr(0, slash);
}

void Check(const std::string& folder, std::vector<UnwritablePlace>& unwritable) {
  if (folder.empty()) return;
  const bool listed = std::any_of(unwritable.begin(), unwritable.end(),
                                  [&](const UnwritablePlace& place) { return place.path == folder; });
  std::string reason;
  if (!listed && !CanWriteFolder(folder, reason)) unwritable.push_back({folder, reason});
}

}  // namespace

bool CanWriteFolder(const std::string& folder, std::string& reason) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    reason = "not a folder";
    return false;
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

PreparedLocations PrepareFileLocations(const FileLocations& where, const std::string& defaultConfig) {
  PreparedLocations prepared;
  if (!where.portable) {
    std::string error;
    for (const std::string& folder : {FolderOf(where.configFile), where.dataFolder, where.stateFolder}) {
      error.clear();
      if (!CreatePrivateFolder(folder, error)) prepared.unwritable.push_back({folder, error});
    }
    prepared.config = ProvideConfigFile(where.configFile, defaultConfig, prepared.configError);
  }

  Check(FolderOf(where.configFile), prepared.unwritable);
  struct stat info {};
  if (stat(where.configFile.c_str(), &info) == 0 && access(where.configFile.c_str(), W_OK) != 0)
    prepared.unwritable.push_back({where.configFile, std::strerror(errno)});
  Check(where.dataFolder, prepared.unwritable);
  Check(where.stateFolder, prepared.unwritable);
  return prepared;
}

}  // namespace quarnel
