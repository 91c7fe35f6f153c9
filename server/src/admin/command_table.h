#pragma once
// The admin commands by name, each with the words it takes. One file each
// (admin/add_user.cpp ...) defines a command's form and its work.
#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "admin/admin_arguments.h"
#include "admin/admin_io.h"
#include "store/fleet.h"

namespace sandrel {

// Exit codes of "sandrel-dataserver admin".
inline constexpr int kAdminDone = 0;
inline constexpr int kAdminRefused = 1;  // the reason on standard error, the database unchanged
inline constexpr int kAdminUsage = 2;

struct AdminCommandForm {
  size_t minPositional;
  size_t maxPositional;
  std::set<std::string> options;
  std::set<std::string> required;
  bool createsDatabase;
  // kAdminDone when done; throws Refusal (admin/command_support.h).
  int (*run)(Fleet&, const AdminArguments&, AdminIo&);
};

const std::map<std::string, AdminCommandForm>& AdminCommands();

AdminCommandForm AddUserCommand();
AdminCommandForm AddSubUserCommand();
AdminCommandForm SetPasswordCommand();
AdminCommandForm ListUsersCommand();
AdminCommandForm AddDeviceCommand();
AdminCommandForm ListDevicesCommand();
AdminCommandForm AssignCommand();

}  // namespace sandrel
