#include "admin/command_table.h"

namespace sandrel {

const std::map<std::string, AdminCommandForm>& AdminCommands() {
  static const std::map<std::string, AdminCommandForm> commands = {
      {"add-user", AddUserCommand()},         {"add-sub-user", AddSubUserCommand()},
      {"set-password", SetPasswordCommand()}, {"list-users", ListUsersCommand()},
      {"add-device", AddDeviceCommand()},     {"list-devices", ListDevicesCommand()},
      {"assign", AssignCommand()},
  };
  return commands;
}

}  // namespace sandrel
