#include "directory/error_log.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace pelmark {

std::string FormatErrorLogEntry(const std::tm& t, std::string_view message) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  std::string entry = stamp;
  entry += "  ";
  entry += message;
  entry += "\r\n";
  return entry;
}

std::string ErrorLogPath() {
  const char* chosen = std::getenv(kErrorLogVariable);
  if (chosen && chosen[0] == '/') return chosen;
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return kErrorLogName;
  const std::string path(exe, static_cast<size_t>(n));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return kErrorLogName;
  return path.substr(0, slash + 1) + kErrorLogName;
}

bool AppendErrorLog(const std::string& path, std::string_view message, std::time_t when) {
  std::tm local{};
  if (!::localtime_r(&when, &local)) return false;
  const std::string entry = FormatErrorLogEntry(local, message);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ssize_t n;
  do {
    n = ::write(fd, entry.data(), entry.size());
  } while (n < 0 && errno == EINTR);
  const bool closed = ::close(fd) == 0;
  return closed && n == static_cast<ssize_t>(entry.size());
}

bool AppendErrorLog(const std::string& path, std::string_view message) {
  return AppendErrorLog(path, message, std::time(nullptr));
}

}  // namespace pelmark
