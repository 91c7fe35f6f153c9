#include "admin/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace sandrel {

std::optional<std::string> ReadPasswordFromStandardInput(std::ostream& err) {
  std::string first;
  if (!isatty(STDIN_FILENO)) {
    if (!std::getline(std::cin, first)) {
      err << "sandrel-dataserver admin: no password on standard input\n";
      return std::nullopt;
    }
    if (!first.empty() && first.back() == '\r') first.pop_back();
    return first;
  }
  termios saved {};
  const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (quiet) {
    termios noEcho = saved;
    noEcho.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
  }
  std::string second;
  err << "New password: " << std::flush;
  const bool read = static_cast<bool>(std::getline(std::cin, first));
  err << "\nRepeat the password: " << std::flush;
  const bool repeated = read && std::getline(std::cin, second);
  err << "\n";
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  if (!repeated) return std::nullopt;
  if (first != second) {
    err << "sandrel-dataserver admin: the two passwords differ\n";
    return std::nullopt;
  }
  return first;
}

}  // namespace sandrel
