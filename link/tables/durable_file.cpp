#include "tables/durable_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmark {
namespace {

// Owns one descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, uint8_t* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::read(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool HasSize(int fd, size_t size) {
  struct stat st{};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == size;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileOfSize(const std::string& path, size_t size) {
  std::vector<uint8_t> bytes(size);
  if (!ReadFileInto(path, {{bytes.data(), size}})) return std::nullopt;
  return bytes;
}

bool ReadFileInto(const std::string& path, std::initializer_list<MutableByteRun> runs, bool* reading) {
  size_t total = 0;
  for (const MutableByteRun& run : runs) total += run.count;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0 || !HasSize(fd.get(), total)) return false;
  if (reading) *reading = true;
  for (const MutableByteRun& run : runs)
    if (!ReadAll(fd.get(), run.bytes, run.count)) return false;
  return true;
}

bool WriteFileDurably(const std::string& path, std::initializer_list<ByteRun> runs) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return false;
  bool ok = true;
  size_t total = 0;
  for (const ByteRun& run : runs) {
    ok = ok && WriteAll(fd.get(), run.bytes, run.count);
    total += run.count;
  }
  ok = ok && ::fsync(fd.get()) == 0 && HasSize(fd.get(), total);
  if (fd.Close() && ok) return true;
  ::unlink(path.c_str());
  return false;
}

bool ReplaceFileDurably(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  return SyncDirectoryOf(to);
}

bool SyncDirectoryOf(const std::string& path) {
  Fd dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

}  // namespace pelmark
