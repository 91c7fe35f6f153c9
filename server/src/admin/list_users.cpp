// list-users: every account, tab-separated.
#include <map>
#include <ostream>

#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

int ListUsers(Fleet& fleet, const AdminArguments&, AdminIo& io) {
  io.out << "NAME\tKIND\tBIG USER\tSUB-USERS\tTANKS\tCOMPANY\tCONTACT\tPHONE\tSTATE\n";
  std::map<int64_t, std::string> names;
  const std::vector<Account> accounts = fleet.accounts.All();
  for (const Account& a : accounts) names[a.id] = a.name;
  for (const Account& a : accounts) {
    const bool sub = a.kind == AccountKind::kSub;
    const size_t tanks = sub ? fleet.accounts.AssignedDevices(a.id).size()
                             : static_cast<size_t>(fleet.devices.CountOwnedBy(a.id));
    std::string subUsers = "-";
    if (a.kind == AccountKind::kBig)
      subUsers = std::to_string(fleet.accounts.CountSubUsers(a.id)) + "/" + std::to_string(a.userLimit);
    io.out << a.name << '\t' << KindName(a.kind) << '\t' << (sub ? names[a.parentId] : "-") << '\t' << subUsers << '\t'
           << tanks << '\t' << a.company << '\t' << a.contact << '\t' << a.phone << '\t'
           << (a.disabled ? "disabled" : "enabled") << "\n";
  }
  return kAdminDone;
}

}  // namespace

AdminCommandForm ListUsersCommand() { return {0, 0, {}, {}, false, &ListUsers}; }

}  // namespace sandrel
