#include "core/settings/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quarnel {
namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeOne(const std::string& folder, std::string& error) {
  if (folder.empty() || mkdir(folder.c_str(), 0700) == 0) return true;
  const int reason = errno;
  if (IsFolder(folder)) return true;
  error = "cannot create folder " + folder + ": " +
          (reason == EEXIST ? std::string("a file of that name is in the way") : std::strerror(reason));
  return false;
}

}  // namespace

bool CreatePrivateFolder(const std::string& folder, std::string& error) {
  if (IsFolder(folder)) return true;
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    if (!MakeOne(folder.substr(0, slash), error)) return false;
  }
  return MakeOne(folder, error);
}

}  // namespace quarnel
