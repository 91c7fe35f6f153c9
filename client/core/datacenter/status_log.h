#pragma once
// The status log: every status line of the program, and the lines that are
// logged without being shown, appended to a file of its day,
// "status-YYYY-MM-DD.log" in one folder. UTF-8, one line each:
//
//   2026-03-01 08:15:02<TAB>alarm<TAB>缺料报警    罐号:A1     仪表ID：...
//
// the local time of the line, its kind as a word (StatusKindWord) and its
// text, in which a tab, a line break and the backslash are written as \t,
// \n, \r and \\ so that every line stays one line of three fields.
//
// One writer at a time (the data center's notifier thread). Each line is one
// append of its own, so a line is never torn. A folder that cannot be written
// is reported once on standard error; the lines are then lost and the
// program goes on.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quarnel {

class StatusLog {
 public:
  // Files of days more than this many days before today are removed.
  static constexpr int kKeptDays = 90;
  using LocalClock = std::function<std::chrono::local_seconds()>;

  // folder empty: nothing is logged. clock: the local time now (by default
  // the system's clock in the process's time zone).
  explicit StatusLog(std::string folder, LocalClock clock = {});

  const std::string& Folder() const { return folder_; }

  // Appends one line; false when it could not be written.
  bool Write(std::string_view kind, std::string_view text);
  // Removes the files of the days before the kept window; the number removed.
  // Other files in the folder are left alone.
  int Prune();

  // "status-2026-03-01.log"
  static std::string FileNameOf(std::chrono::local_days day);
  // The line as it is written, line break included.
  static std::string LineOf(std::chrono::local_seconds time, std::string_view kind, std::string_view text);

 private:
  void ReportOnce(const std::string& what);

  std::string folder_;
  LocalClock clock_;
  bool reported_ = false;
};

// The word of a status line's kind: "alarm" for the line of a raised alarm,
// else "info" (0), "failure" (1), "success" (2), or the number for any
// other kind.
std::string StatusKindWord(int32_t kind, bool alarm);
// The kind of the lines that are logged without being shown.
inline constexpr std::string_view kLogOnlyKind = "log";

}  // namespace quarnel
