#include "core/settings/config_provision.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/settings/private_folder.h"

namespace quarnel {
namespace {

std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

ConfigProvision ProvideConfigFile(const std::string& configFile, const std::string& defaultFile,
                                  std::string& error) {
  struct stat info {};
  if (lstat(configFile.c_str(), &info) == 0) return ConfigProvision::kPresent;

  std::ifstream in(defaultFile, std::ios::binary);
  if (!in || stat(defaultFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "no default settings at " + defaultFile;
    return ConfigProvision::kNoDefault;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = Reason("cannot read", defaultFile);
    return ConfigProvision::kNoDefault;
  }

  const size_t slash = configFile.rfind('/');
  if (slash != std::string::npos && slash > 0 && !CreatePrivateFolder(configFile.substr(0, slash), error))
    return ConfigProvision::kFailed;

  std::string temporary = configFile + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot create a file beside", configFile);
    return ConfigProvision::kFailed;
  }
  bool ok = fchmod(fd, 0600) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  if (!ok) error = Reason("cannot write", temporary);
  if (close(fd) != 0 && ok) {
    error = Reason("cannot write", temporary);
    ok = false;
  }
  ConfigProvision result = ok ? ConfigProvision::kCopiedDefault : ConfigProvision::kFailed;
  if (ok && link(temporary.c_str(), configFile.c_str()) != 0) {
    if (errno == EEXIST) {
      result = ConfigProvision::kPresent;
    } else {
      error = Reason("cannot create", configFile);
      result = ConfigProvision::kFailed;
    }
  }
  unlink(temporary.c_str());
  return result;
}

}  // namespace quarnel
