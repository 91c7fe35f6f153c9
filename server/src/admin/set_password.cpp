// set-password NAME: a new password for an account.
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

int SetPassword(Fleet& fleet, const AdminArguments& call, AdminIo& io) {
  const Account account = FindAccount(fleet, call.positional[0]);
  const std::string password = NewPassword(io);
  Transaction tx(fleet.db);
  fleet.accounts.SetPassword(account.id, password);
  tx.Commit();
  io.out << "password of " << account.name << " set\n";
  return kAdminDone;
}

}  // namespace

AdminCommandForm SetPasswordCommand() { return {1, 1, {}, {}, false, &SetPassword}; }

}  // namespace sandrel
