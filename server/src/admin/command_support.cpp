#include "admin/command_support.h"

#include "admin/admin_text.h"

namespace sandrel {

void Require(const std::string& problem) {
  if (!problem.empty()) throw Refusal{problem};
}

Account FindAccount(Fleet& fleet, const std::string& name) {
  auto account = fleet.accounts.FindByName(name);
  if (!account) throw Refusal{"no user named '" + name + "'"};
  return *account;
}

const char* KindName(AccountKind kind) {
  switch (kind) {
    case AccountKind::kBig: return "big";
    case AccountKind::kSub: return "sub";
    case AccountKind::kOrdinary: return "ordinary";
  }
  return "?";
}

std::string NewPassword(AdminIo& io) {
  const auto password = io.readPassword();
  if (!password) throw Refusal{"no password given"};
  Require(CheckLinkName(*password, "the password"));
  return *password;
}

}  // namespace sandrel
