#pragma once
#include <string>

namespace quarnel {

// Creates the folder and every missing folder above it, each new one with
// mode 0700 (the user's own files: settings, keys, the local database).
// Folders that exist are left as they are. False, with the folder that
// could not be made and the system's reason in error, on failure.
bool CreatePrivateFolder(const std::string& folder, std::string& error);

}  // namespace quarnel
