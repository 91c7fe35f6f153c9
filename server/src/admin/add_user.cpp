// add-user NAME --kind big|ordinary: a big user with room for sub-users, or
// an ordinary user; creates the database file when it is missing.
#include "admin/account_profile.h"
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

constexpr uint32_t kDefaultUserLimit = 10;
constexpr uint32_t kMaxUserLimit = 799;  // the user table holds 800 users with the big user

int AddUser(Fleet& fleet, const AdminArguments& call, AdminIo& io) {
  const std::string& name = call.positional[0];
  RequireFreeName(fleet, name);
  Account account;
  account.name = name;
  const std::string kind = *call.Option("--kind");
  if (kind == "big") {
    account.kind = AccountKind::kBig;
    account.userLimit = NumberOption<uint32_t>(call, "--limit", kDefaultUserLimit, 0, kMaxUserLimit);
  } else if (kind == "ordinary") {
    account.kind = AccountKind::kOrdinary;
    if (call.Option("--limit")) throw Refusal{"--limit is for big users: an ordinary user has no sub-users"};
  } else {
    throw Refusal{"--kind is big or ordinary, not '" + kind + "' (sub-users: add-sub-user)"};
  }
  ReadProfile(call, account, "");
  const std::string password = NewPassword(io);
  Transaction tx(fleet.db);
  fleet.accounts.Create(account, password);
  tx.Commit();
  io.out << "created " << KindName(account.kind) << " user " << name << "\n";
  return kAdminDone;
}

}  // namespace

AdminCommandForm AddUserCommand() {
  return {1, 1, {"--kind", "--limit", "--company", "--contact", "--phone"}, {"--kind"}, true, &AddUser};
}

}  // namespace sandrel
