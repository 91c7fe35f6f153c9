// add-sub-user NAME --parent BIG: a sub-user of a big user, within its limit.
#include "admin/account_profile.h"
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

int AddSubUser(Fleet& fleet, const AdminArguments& call, AdminIo& io) {
  // Present because the form demands exactly one positional argument.
  const std::string& name = call.positional[0];
  RequireFreeName(fleet, name);
  const Account parent = FindAccount(fleet, *call.Option("--parent"));
  if (parent.kind != AccountKind::kBig) throw Refusal{"'" + parent.name + "' is no big user: only big users have sub-users"};
  // Refused once the count reaches the limit. A limit of 10 with 10 sub-users is refused, and a
  // limit of 0 allows none.
  if (static_cast<uint32_t>(fleet.accounts.CountSubUsers(parent.id)) >= parent.userLimit)
    throw Refusal{"'" + parent.name + "' has all its " + std::to_string(parent.userLimit) + " sub-users"};
  Account account;
  account.name = name;
  account.kind = AccountKind::kSub;
  account.parentId = parent.id;
  // The company defaults to the parent's.
  ReadProfile(call, account, parent.company);
  // The password is obtained before the transaction opens, so nothing is written until it is in
  // hand.
  const std::string password = NewPassword(io);
  Transaction tx(fleet.db);
  fleet.accounts.Create(account, password);
  tx.Commit();
  io.out << "created sub-user " << name << " of " << parent.name << "\n";
  return kAdminDone;
}

}  // namespace

AdminCommandForm AddSubUserCommand() {
  return {1, 1, {"--parent", "--company", "--contact", "--phone"}, {"--parent"}, false, &AddSubUser};
}

}  // namespace sandrel
