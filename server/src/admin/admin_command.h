#pragma once
// "sandrel-dataserver admin": sets up a server database without the demo
// world: accounts (big users with their sub-users, ordinary users), their
// passwords, tanks and the tanks a sub-user sees. It works on the database
// file directly, also while a server uses it (changes count from the
// server's next request). The commands are in admin/command_table.h.
#include <string>
#include <vector>

#include "admin/admin_io.h"

namespace sandrel {

// args: what follows "admin". Exit code: 0 done, 1 refused or failed (the
// reason on err), 2 bad usage.
int RunAdminCommand(const std::vector<std::string>& args, AdminIo& io);

}  // namespace sandrel
