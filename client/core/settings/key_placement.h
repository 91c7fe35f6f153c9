#pragma once
// Which key file the stored passwords of a run are sealed with. Outside a
// portable folder: the user's, beside config.ini, as ever. In a portable
// folder: the one beside its config.ini, so that the folder keeps its
// passwords (and so its local database) on another computer or for another
// user. A portable folder whose passwords were sealed with the user's own
// key (earlier versions kept the key there) gets a copy of that key beside
// its config.ini, when that key opens them; the user's key stays where it is.
#include <string>

#include "core/settings/file_locations.h"
#include "core/settings/secret_key_file.h"

namespace quarnel {

struct KeyPlacement {
  std::string keyFile;
  KeyFileAccess access = KeyFileAccess::kOwnerOnly;
  // The user's key was copied beside config.ini in this run.
  bool copiedEarlierKey = false;
  // Why the copy could not be made: the user's key serves this run instead.
  std::string copyError;
};

KeyPlacement PlaceSecretKey(const FileLocations& where);

}  // namespace quarnel
