#pragma once
// The words of an admin command line: the database, the command, its
// positional arguments and its options. Every option takes a value, as the
// next argument or after '='.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sandrel {

struct AdminArguments {
  std::string database = "sandrel.db";
  std::string command;
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  const std::string* Option(const std::string& name) const;
  std::string OptionOr(const std::string& name, const std::string& fallback) const;
};

// Nothing, with the reason in `error`, when a value is missing or an option
// is given twice.
std::optional<AdminArguments> ParseAdminArguments(const std::vector<std::string>& args, std::string& error);

}  // namespace sandrel
