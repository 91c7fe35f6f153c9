#pragma once
// "sandrel-dataserver admin": sets up a server database without the demo
// world: accounts (big users with their sub-users, ordinary users), their
// passwords, tanks and the tanks a sub-user sees. It works on the database
// file directly, also while a server uses it (changes count from the
// server's next request).
//
// Passwords are never taken from the command line, where other users and
// the shell's history would see them: they are read from standard input,
// typed twice without echo at a terminal or the first line of piped input.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sandrel {

struct AdminIo {
  std::ostream& out;
  std::ostream& err;
  // Asks for a new password; nothing when none could be read or the two
  // entries at a terminal differ (the reason is already told).
  std::function<std::optional<std::string>()> readPassword;
};

// args: what follows "admin". Exit code: 0 done, 1 refused or failed (the
// reason on err), 2 bad usage.
int RunAdminCommand(const std::vector<std::string>& args, AdminIo& io);

std::string AdminHelpText();

// The password source of the real program: standard input as described above.
std::optional<std::string> ReadPasswordFromStandardInput(std::ostream& err);

}  // namespace sandrel
