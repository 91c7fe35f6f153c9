#include "core/settings/secret_key_file.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/settings/file_locations.h"
#include "core/settings/private_folder.h"

namespace quarnel {
namespace {

constexpr const char* kKeyFileInConfigFolder = "quarnel/secret.key";

std::string Describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// Creates every missing folder on the way to the file at path.
bool CreateFoldersFor(const std::string& path, std::string& error) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 || CreatePrivateFolder(path.substr(0, slash), error);
}

bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Writes key to a private temporary file and links it to path, which fails
// when path exists. keepExisting: a key that is there already is no failure
// (the first key to arrive stays).
bool WriteKeyFile(const std::string& path, const SecretKey& key, bool keepExisting, std::string& error) {
  std::string temporaryPath = path + ".XXXXXX";
  const int fd = mkostemp(temporaryPath.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot create key file beside", path);
    return false;
  }
  bool ok = fchmod(fd, 0600) == 0 && WriteAll(fd, key.data(), SecretKey::kSize) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok && link(temporaryPath.c_str(), path.c_str()) != 0 && (errno != EEXIST || !keepExisting)) {
    error = Describe("cannot create key file", path);
    ok = false;
  }
  unlink(temporaryPath.c_str());
  if (!ok && error.empty()) error = Describe("cannot write key file", path);
  return ok;
}

// A fresh random key.
bool CreateKeyFile(const std::string& path, std::string& error) {
  SecretKey::Bytes bytes;
  randombytes_buf(bytes.data(), bytes.size());
  const SecretKey key(bytes);
  sodium_memzero(bytes.data(), bytes.size());
  return WriteKeyFile(path, key, true, error);
}

}  // namespace

SecretKey::~SecretKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

std::string DefaultSecretKeyPath() {
  const char* variable = std::getenv("XDG_CONFIG_HOME");
  const std::string configHome = ConfigHome(variable ? variable : "", UserHomeFolder());
  if (configHome.empty()) return {};
  return configHome + "/" + kKeyFileInConfigFolder;
}

std::optional<SecretKey> LoadSecretKey(const std::string& path, std::string& error, KeyFileAccess access) {
  if (path.empty()) {
    error = "no home folder for the key file";
    return std::nullopt;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = Describe("cannot open key file", path);
    return std::nullopt;
  }
  std::optional<SecretKey> key;
  struct stat info {};
  SecretKey::Bytes bytes{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "key file " + path + " is not a regular file";
  } else if (access == KeyFileAccess::kOwnerOnly && (info.st_uid != geteuid() || (info.st_mode & 077) != 0)) {
    error = "key file " + path + " is open to other users; it must be mode 0600";
  } else if (info.st_size != static_cast<off_t>(SecretKey::kSize) ||
             read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    error = "key file " + path + " does not hold a key";
  } else {
    key.emplace(bytes);
  }
  sodium_memzero(bytes.data(), bytes.size());
  close(fd);
  return key;
}

std::optional<SecretKey> LoadOrCreateSecretKey(const std::string& path, std::string& error, KeyFileAccess access) {
  if (path.empty()) {
    error = "no home folder for the key file";
    return std::nullopt;
  }
  if (sodium_init() < 0) {
    error = "the cryptographic library cannot start";
    return std::nullopt;
  }
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
    if (!CreateFoldersFor(path, error) || !CreateKeyFile(path, error)) return std::nullopt;
  }
  return LoadSecretKey(path, error, access);
}

bool WriteNewSecretKey(const std::string& path, const SecretKey& key, std::string& error) {
  return WriteKeyFile(path, key, false, error);
}

}  // namespace quarnel
