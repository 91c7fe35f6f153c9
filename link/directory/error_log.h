#pragma once
// The library's error log "clienterror.log" beside the running program's
// executable, or where PELMARK_ERROR_LOG names it: one line per entry, local
// time "%d-%d-%d %d:%d:%d", two spaces, the message, "\r\n". The file is
// created when missing and only appended to.
#include <ctime>
#include <string>
#include <string_view>

namespace pelmark {

// "打开端口8089错误!" in GBK: the directory lookup could not open its socket.
inline constexpr std::string_view kSocketOpenFailedMessage =
    "\xB4\xF2\xBF\xAA\xB6\xCB\xBF\xDA"
    "8089"
    "\xB4\xED\xCE\xF3!";

inline constexpr const char* kErrorLogName = "clienterror.log";
// An absolute file path here replaces the log beside the executable: an
// installed program's folder is not writable for its users.
inline constexpr const char* kErrorLogVariable = "PELMARK_ERROR_LOG";

// One entry for the given local time.
std::string FormatErrorLogEntry(const std::tm& localTime, std::string_view message);

// $PELMARK_ERROR_LOG when that is an absolute path; otherwise
// "<folder of the executable>/clienterror.log", or the bare name when the
// executable's folder cannot be found.
std::string ErrorLogPath();

// Appends one entry stamped with `when` (local time) in a single write.
bool AppendErrorLog(const std::string& path, std::string_view message, std::time_t when);
bool AppendErrorLog(const std::string& path, std::string_view message);

}  // namespace pelmark
