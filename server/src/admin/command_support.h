#pragma once
// What the admin commands share: a refusal that ends a command with exit
// code 1 and its reason, numeric options with their ranges, account lookup
// and the new password.
#include <charconv>
#include <sstream>
#include <string>

#include "admin/admin_arguments.h"
#include "admin/admin_io.h"
#include "store/fleet.h"

namespace sandrel {

struct Refusal {
  std::string reason;
};

// Refuses with `problem` unless it is empty.
void Require(const std::string& problem);

// The value of option `name` (`fallback` when absent), refused unless it is
// a whole number (or a decimal, for double) from low to high.
template <typename T>
T NumberOption(const AdminArguments& call, const std::string& name, T fallback, T low, T high) {
  const std::string* text = call.Option(name);
  if (!text) return fallback;
  T value{};
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end || text->empty() || value < low || value > high) {
    std::ostringstream range;
    range << low << " to " << high;
    throw Refusal{name + " takes a number from " + range.str() + ", not '" + *text + "'"};
  }
  return value;
}

Account FindAccount(Fleet& fleet, const std::string& name);
const char* KindName(AccountKind kind);
// A password from the administrator, checked to fit the link's field.
std::string NewPassword(AdminIo& io);

}  // namespace sandrel
