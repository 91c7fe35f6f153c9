#include "core/settings/key_placement.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "core/settings/password_protection.h"
#include "core/settings/settings_file.h"

namespace quarnel {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

KeyPlacement PlaceSecretKey(const FileLocations& where) {
  KeyPlacement placement;
  placement.keyFile = where.keyFile;
  if (!where.portable) return placement;
  placement.access = KeyFileAccess::kAsItsFolder;
  if (Exists(where.keyFile) || where.earlierKeyFile.empty() || !Exists(where.earlierKeyFile)) return placement;

  // Only a key that opens this folder's passwords is worth taking along.
  PasswordProtector earlier(where.earlierKeyFile);
  const std::vector<std::string> sealed = StoredProtectedValues(where.configFile);
  const bool opens = std::any_of(sealed.begin(), sealed.end(),
                                 [&](const std::string& value) { return earlier.TryUnprotect(value).has_value(); });
  if (!opens) return placement;

  std::string error;
  const std::optional<SecretKey> key = LoadSecretKey(where.earlierKeyFile, error);
  if (key && WriteNewSecretKey(where.keyFile, *key, error)) {
    placement.copiedEarlierKey = true;
    return placement;
  }
  // The folder cannot take the key (read only): the passwords still open
  // with the user's key in this run.
  placement.copyError = error;
  placement.keyFile = where.earlierKeyFile;
  placement.access = KeyFileAccess::kOwnerOnly;
  return placement;
}

}  // namespace quarnel
