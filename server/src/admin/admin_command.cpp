/*
 * Shows help, parses the words, looks the command up in AdminCommands, and checks the argument
 * count, the allowed options and the required ones against its form. Unless the command creates
 * the database, it then requires that the file exist. Only after that does it open the Fleet and
 * run the command, turning a Refusal or any std::exception into a message and kAdminRefused.
 */
#include "admin/admin_command.h"

#include <sys/stat.h>

#include <ostream>

#include "admin/admin_help.h"
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {

int RunAdminCommand(const std::vector<std::string>& args, AdminIo& io) {
  // Help is recognised only as the first word. With no words at all, help goes to err with the
  // usage code.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? io.err : io.out) << AdminHelpText();
    return args.empty() ? kAdminUsage : kAdminDone;
  }
  std::string error;
  const auto call = ParseAdminArguments(args, error);
  // The lookup happens only when parsing worked, so a parse error keeps its own message.
  const auto command = call ? AdminCommands().find(call->command) : AdminCommands().end();
  if (call && command == AdminCommands().end())
    error = call->command.empty() ? "no command" : "unknown command: " + call->command;
  // An empty error here means both the call and the command were found.
  if (error.empty()) {
    const AdminCommandForm& form = command->second;
    if (call->positional.size() < form.minPositional || call->positional.size() > form.maxPositional)
      error = call->command + ": wrong number of arguments";
    // Each check runs only while no error is set, so the first problem found is the one reported.
    for (const auto& [name, value] : call->options)
      if (error.empty() && !form.options.count(name)) error = call->command + ": unknown option " + name;
    for (const std::string& name : form.required)
      if (error.empty() && !call->options.count(name)) error = call->command + ": " + name + " is required";
  }
  if (!error.empty()) {
    io.err << "sandrel-dataserver admin: " << error << "\n(see sandrel-dataserver admin --help)\n";
    return kAdminUsage;
  }

  const AdminCommandForm& form = command->second;
  struct stat info {};
  if (!form.createsDatabase && stat(call->database.c_str(), &info) != 0) {
    io.err << "sandrel-dataserver admin: no database " << call->database << " (add-user creates one)\n";
    return kAdminRefused;
  }
  try {
    Fleet fleet(call->database);
    return form.run(fleet, *call, io);
  } catch (const Refusal& refusal) {
    io.err << "sandrel-dataserver admin: " << refusal.reason << "\n";
  } catch (const std::exception& e) {
    io.err << "sandrel-dataserver admin: " << e.what() << "\n";
  }
  return kAdminRefused;
}

}  // namespace sandrel
