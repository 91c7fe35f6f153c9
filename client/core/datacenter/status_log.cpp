#include "core/datacenter/status_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "core/settings/private_folder.h"
#include "core/store/device_time.h"

namespace quarnel {
namespace {

constexpr std::string_view kPrefix = "status-";
constexpr std::string_view kSuffix = ".log";

std::chrono::local_seconds SystemNow() {
  return SystemLocalTime(static_cast<uint32_t>(std::time(nullptr)));
}

void AppendEscaped(std::string& line, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\t':
        line += "\\t";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      default:
        line += c;
    }
  }
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The day of a log file's name; none for any other name.
std::optional<std::chrono::local_days> DayOfFileName(std::string_view name) {
  using namespace std::chrono;
  // status-YYYY-MM-DD.log
  if (name.size() != kPrefix.size() + 10 + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
    return std::nullopt;
  const std::string_view date = name.substr(kPrefix.size(), 10);
  if (date[4] != '-' || date[7] != '-') return std::nullopt;
  const auto y = Number(date.substr(0, 4));
  const auto m = Number(date.substr(5, 2));
  const auto d = Number(date.substr(8, 2));
  if (!y || !m || !d || *m < 1 || *d < 1) return std::nullopt;
  const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  if (!ymd.ok()) return std::nullopt;
  return local_days{ymd};
}

bool WriteAll(int fd, const std::string& bytes) {
  // One write: O_APPEND places it whole at the end.
  ssize_t written;
  do {
    written = write(fd, bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(bytes.size());
}

}  // namespace

StatusLog::StatusLog(std::string folder, LocalClock clock)
    : folder_(std::move(folder)), clock_(clock ? std::move(clock) : LocalClock(SystemNow)) {}

std::string StatusLog::FileNameOf(std::chrono::local_days day) {
  const std::chrono::year_month_day ymd{day};
  char name[32];
  std::snprintf(name, sizeof name, "status-%04d-%02u-%02u.log", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return name;
}

std::string StatusLog::LineOf(std::chrono::local_seconds time, std::string_view kind, std::string_view text) {
  std::string line = FormatDeviceTime(time);
  line += '\t';
  AppendEscaped(line, kind);
  line += '\t';
  AppendEscaped(line, text);
  line += '\n';
  return line;
}

bool StatusLog::Write(std::string_view kind, std::string_view text) {
  if (folder_.empty()) return true;
  const std::chrono::local_seconds now = clock_();
  std::string error;
  if (!CreatePrivateFolder(folder_, error)) {
    ReportOnce(error);
    return false;
  }
  const std::string path = folder_ + "/" + FileNameOf(std::chrono::floor<std::chrono::days>(now));
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    ReportOnce("cannot open " + path + ": " + std::strerror(errno));
    return false;
  }
  const bool written = WriteAll(fd, LineOf(now, kind, text));
  const int writeError = errno;
  close(fd);
  if (!written) ReportOnce("cannot write " + path + ": " + std::strerror(writeError));
  return written;
}

int StatusLog::Prune() {
  namespace fs = std::filesystem;
  if (folder_.empty()) return 0;
  const std::chrono::local_days oldestKept =
      std::chrono::floor<std::chrono::days>(clock_()) - std::chrono::days{kKeptDays};
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::optional<std::chrono::local_days> day = DayOfFileName(it->path().filename().string());
    std::error_code ignored;
    if (day && *day < oldestKept && it->is_regular_file(ignored) && fs::remove(it->path(), ignored)) ++removed;
  }
  return removed;
}

void StatusLog::ReportOnce(const std::string& what) {
  if (reported_) return;
  reported_ = true;
  std::fprintf(stderr, "Quarnel: status log not written (%s); the program goes on without it\n", what.c_str());
  std::fflush(stderr);
}

std::string StatusKindWord(int32_t kind, bool alarm) {
  if (alarm) return "alarm";
  switch (kind) {
    case 0:
      return "info";
    case 1:
      return "failure";
    case 2:
      return "success";
  }
  return std::to_string(kind);
}

}  // namespace quarnel
