#pragma once
// The password source of the real program. Passwords are never taken from
// the command line, where other users and the shell's history would see
// them: they are read from standard input, typed twice without echo at a
// terminal, or the first line of piped input.
#include <iosfwd>
#include <optional>
#include <string>

namespace sandrel {

// Nothing when none could be read or the two entries differ (told on err).
std::optional<std::string> ReadPasswordFromStandardInput(std::ostream& err);

}  // namespace sandrel
