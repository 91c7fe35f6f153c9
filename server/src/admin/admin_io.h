#pragma once
// Where an admin command writes and how it asks for a password.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace sandrel {

struct AdminIo {
  std::ostream& out;
  std::ostream& err;
  // Asks for a new password; nothing when none could be read or the two
  // entries at a terminal differ (the reason is already told).
  std::function<std::optional<std::string>()> readPassword;
};

}  // namespace sandrel
