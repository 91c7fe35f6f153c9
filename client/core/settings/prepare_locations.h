#pragma once
#include <string>
#include <vector>

#include "core/settings/config_provision.h"
#include "core/settings/file_locations.h"

namespace quarnel {

// A folder (or the settings file) that the program cannot write: what it
// would have saved there is not saved in this run.
struct UnwritablePlace {
  std::string path;
  std::string reason;
};

struct PreparedLocations {
  ConfigProvision config = ConfigProvision::kPresent;
  std::string configError;  // why the default was not copied
  std::vector<UnwritablePlace> unwritable;
};

// Makes the folders of the XDG locations (mode 0700 where new), gives the
// user a config.ini from defaultConfig on the first run, and lists every
// place the program will not be able to write: the folder of config.ini
// (it is replaced as a whole), config.ini itself, the data folder and the
// error log's folder. A portable folder is only checked, never changed.
PreparedLocations PrepareFileLocations(const FileLocations& where, const std::string& defaultConfig);

// True when the process may create and replace files in the folder;
// otherwise false with the system's reason.
bool CanWriteFolder(const std::string& folder, std::string& reason);

}  // namespace quarnel
