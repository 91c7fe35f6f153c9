/*
 * Option gives a pointer to an option's value, or null when absent, and OptionOr turns the absent
 * case into a fallback. ParseAdminArguments makes the first word not starting with "--" the
 * command and later such words positional. Each "--" option takes its value after '=' or from the
 * next argument, and --db goes to the database field instead of the option map.
 */
#include "admin/admin_arguments.h"

namespace sandrel {

const std::string* AdminArguments::Option(const std::string& name) const {
  const auto found = options.find(name);
  return found == options.end() ? nullptr : &found->second;
}

std::string AdminArguments::OptionOr(const std::string& name, const std::string& fallback) const {
  const std::string* value = Option(name);
  return value ? *value : fallback;
}

std::optional<AdminArguments> ParseAdminArguments(const std::vector<std::string>& args, std::string& error) {
  AdminArguments call;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A word like "-h" has a single dash and so counts as a command or positional word.
    if (arg.rfind("--", 0) != 0) {
      if (call.command.empty()) {
        call.command = arg;
      } else {
        call.positional.push_back(arg);
      }
      continue;
    }
    std::string name = arg;
    std::string value;
    if (const size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "missing value for " + name;
      return std::nullopt;
    }
    // --db is outside the duplicate check, so when it is repeated the last one wins.
    if (name == "--db") {
      call.database = value;
    } else if (!call.options.emplace(name, value).second) {
      error = name + " given twice";
      return std::nullopt;
    }
  }
  return call;
}

}  // namespace sandrel
