#include "admin_command.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "admin_text.h"
#include "fleet.h"

namespace sandrel {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr uint32_t kDefaultUserLimit = 10;
constexpr uint32_t kMaxUserLimit = 799;  // the user table holds 800 users with the big user

struct Invocation {
  std::string database = "sandrel.db";
  std::string command;
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;

  const std::string* Option(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? nullptr : &found->second;
  }
  std::string OptionOr(const std::string& name, const std::string& fallback) const {
    const std::string* value = Option(name);
    return value ? *value : fallback;
  }
};

// A refusal that ends the command with kFailed.
struct Refusal {
  std::string reason;
};

template <typename T>
std::string Show(T value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

template <typename T>
T Number(const Invocation& call, const std::string& name, T fallback, T low, T high) {
  const std::string* text = call.Option(name);
  if (!text) return fallback;
  T value{};
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end || text->empty() || value < low || value > high)
    throw Refusal{name + " takes a number from " + Show(low) + " to " + Show(high) + ", not '" + *text + "'"};
  return value;
}

void Require(const std::string& problem) {
  if (!problem.empty()) throw Refusal{problem};
}

Account FindAccount(Fleet& fleet, const std::string& name) {
  auto account = fleet.accounts.FindByName(name);
  if (!account) throw Refusal{"no user named '" + name + "'"};
  return *account;
}

const char* KindName(AccountKind kind) {
  switch (kind) {
    case AccountKind::kBig: return "big";
    case AccountKind::kSub: return "sub";
    case AccountKind::kOrdinary: return "ordinary";
  }
  return "?";
}

std::string NewPassword(AdminIo& io) {
  const auto password = io.readPassword();
  if (!password) throw Refusal{"no password given"};
  Require(CheckLinkName(*password, "the password"));
  return *password;
}

// Company, contact person and telephone of an account, checked against
// their fields in the user records.
void ReadProfile(const Invocation& call, Account& account, const std::string& defaultCompany) {
  account.company = call.OptionOr("--company", defaultCompany);
  account.contact = call.OptionOr("--contact", "");
  account.phone = call.OptionOr("--phone", "");
  Require(CheckFieldText(account.company, 32, "--company"));
  Require(CheckFieldText(account.contact, 16, "--contact"));
  Require(CheckFieldText(account.phone, 16, "--phone"));
}

void RequireFreeName(Fleet& fleet, const std::string& name) {
  Require(CheckLinkName(name, "the user name"));
  if (fleet.accounts.FindByName(name)) throw Refusal{"a user named '" + name + "' exists already"};
}

int AddUser(Fleet& fleet, const Invocation& call, AdminIo& io) {
  const std::string& name = call.positional[0];
  RequireFreeName(fleet, name);
  Account account;
  account.name = name;
  const std::string kind = *call.Option("--kind");
  if (kind == "big") {
    account.kind = AccountKind::kBig;
    account.userLimit = Number<uint32_t>(call, "--limit", kDefaultUserLimit, 0, kMaxUserLimit);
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
  return kDone;
}

int AddSubUser(Fleet& fleet, const Invocation& call, AdminIo& io) {
  const std::string& name = call.positional[0];
  RequireFreeName(fleet, name);
  const Account parent = FindAccount(fleet, *call.Option("--parent"));
  if (parent.kind != AccountKind::kBig) throw Refusal{"'" + parent.name + "' is no big user: only big users have sub-users"};
  if (static_cast<uint32_t>(fleet.accounts.CountSubUsers(parent.id)) >= parent.userLimit)
    throw Refusal{"'" + parent.name + "' has all its " + std::to_string(parent.userLimit) + " sub-users"};
  Account account;
  account.name = name;
  account.kind = AccountKind::kSub;
  account.parentId = parent.id;
  ReadProfile(call, account, parent.company);
  const std::string password = NewPassword(io);
  Transaction tx(fleet.db);
  fleet.accounts.Create(account, password);
  tx.Commit();
  io.out << "created sub-user " << name << " of " << parent.name << "\n";
  return kDone;
}

int SetPassword(Fleet& fleet, const Invocation& call, AdminIo& io) {
  const Account account = FindAccount(fleet, call.positional[0]);
  const std::string password = NewPassword(io);
  Transaction tx(fleet.db);
  fleet.accounts.SetPassword(account.id, password);
  tx.Commit();
  io.out << "password of " << account.name << " set\n";
  return kDone;
}

int ListUsers(Fleet& fleet, const Invocation&, AdminIo& io) {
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
  return kDone;
}

int AddDevice(Fleet& fleet, const Invocation& call, AdminIo& io) {
  const Account owner = FindAccount(fleet, *call.Option("--owner"));
  if (owner.kind == AccountKind::kSub)
    throw Refusal{"'" + owner.name + "' is a sub-user: tanks belong to big or ordinary users (see assign)"};
  const auto instrument = ParseInstrumentId(*call.Option("--instrument"));
  if (!instrument)
    throw Refusal{"--instrument takes 8 bytes in hexadecimal, as \"86 10 AA BB CC DD 00 01\", not all zero"};
  if (const auto taken = fleet.devices.FindByInstrument(*instrument))
    throw Refusal{"instrument " + FormatInstrumentId(*instrument) + " is tank " + taken->tankNo + " already"};

  Device device;
  device.instrumentId = *instrument;
  device.ownerId = owner.id;
  device.tankNo = *call.Option("--tank");
  device.site = call.OptionOr("--site", "");
  device.company = call.OptionOr("--company", owner.company);
  device.address = call.OptionOr("--address", "");
  device.phone = call.OptionOr("--phone", "");
  device.mortarType = call.OptionOr("--type", "");
  device.description = call.OptionOr("--description", "");
  if (device.tankNo.empty()) throw Refusal{"--tank must not be empty"};
  Require(CheckFieldText(device.tankNo, 8, "--tank"));
  Require(CheckFieldText(device.site, 32, "--site"));
  Require(CheckFieldText(device.company, 32, "--company"));
  Require(CheckFieldText(device.address, 32, "--address"));
  Require(CheckFieldText(device.phone, 16, "--phone"));
  Require(CheckFieldText(device.mortarType, 8, "--type"));
  Require(CheckFieldText(device.description, 32, "--description"));
  device.capacity = Number<uint32_t>(call, "--capacity", 0, 0, 10'000'000);
  device.alarmWeight = Number<int32_t>(call, "--alarm", 0, 0, 10'000'000);
  device.weight = Number<int32_t>(call, "--weight", 0, 0, 10'000'000);
  device.latitude = static_cast<float>(Number<double>(call, "--latitude", 0, -90, 90));
  device.longitude = static_cast<float>(Number<double>(call, "--longitude", 0, -180, 180));
  device.infoTime = std::time(nullptr);
  for (const Device& other : fleet.devices.OwnedBy(owner.id))
    if (other.tankNo == device.tankNo) throw Refusal{"'" + owner.name + "' has a tank " + device.tankNo + " already"};

  Transaction tx(fleet.db);
  try {
    fleet.devices.Add(device);
  } catch (const DeviceLimitReached& full) {
    throw Refusal{"'" + owner.name + "' has no room for another tank: " + full.what()};
  }
  tx.Commit();
  io.out << "created tank " << device.tankNo << " (" << FormatInstrumentId(device.instrumentId) << ") of " << owner.name
         << "\n";
  return kDone;
}

int ListDevices(Fleet& fleet, const Invocation& call, AdminIo& io) {
  std::vector<Device> devices;
  if (const std::string* owner = call.Option("--owner")) {
    devices = fleet.devices.VisibleTo(FindAccount(fleet, *owner));
  } else {
    devices = fleet.devices.All();
  }
  std::map<int64_t, std::string> names;
  for (const Account& a : fleet.accounts.All()) names[a.id] = a.name;
  io.out << "INSTRUMENT\tTANK\tOWNER\tCOMPANY\tSITE\tADDRESS\tCAPACITY\tALARM\tWEIGHT\tLATITUDE\tLONGITUDE\n";
  for (const Device& d : devices) {
    io.out << FormatInstrumentId(d.instrumentId) << '\t' << d.tankNo << '\t' << names[d.ownerId] << '\t' << d.company
           << '\t' << d.site << '\t' << d.address << '\t' << d.capacity << '\t' << d.alarmWeight << '\t' << d.weight
           << '\t' << d.latitude << '\t' << d.longitude << "\n";
  }
  return kDone;
}

int Assign(Fleet& fleet, const Invocation& call, AdminIo& io) {
  const Account sub = FindAccount(fleet, call.positional[0]);
  if (sub.kind != AccountKind::kSub) throw Refusal{"'" + sub.name + "' is no sub-user: it sees the tanks it owns"};
  const auto parent = fleet.accounts.FindById(sub.parentId);
  std::vector<int64_t> ids;
  for (size_t i = 1; i < call.positional.size(); ++i) {
    const auto instrument = ParseInstrumentId(call.positional[i]);
    if (!instrument) throw Refusal{"'" + call.positional[i] + "' is no instrument ID (8 bytes in hexadecimal)"};
    const auto device = fleet.devices.FindByInstrument(*instrument);
    if (!device || !parent || device->ownerId != parent->id)
      throw Refusal{"instrument " + FormatInstrumentId(*instrument) + " is no tank of " +
                    (parent ? parent->name : std::string("the sub-user's big user"))};
    ids.push_back(device->id);
  }
  if (ids.size() > static_cast<size_t>(kMaxAssignedDevices))
    throw Refusal{"a sub-user sees at most " + std::to_string(kMaxAssignedDevices) + " tanks"};
  Transaction tx(fleet.db);
  fleet.accounts.SetAssignments(sub.id, ids);
  tx.Commit();
  io.out << sub.name << " sees " << fleet.accounts.AssignedDevices(sub.id).size() << " tanks\n";
  return kDone;
}

struct CommandForm {
  size_t minPositional;
  size_t maxPositional;
  std::set<std::string> options;
  std::set<std::string> required;
  bool createsDatabase;
  int (*run)(Fleet&, const Invocation&, AdminIo&);
};

const std::map<std::string, CommandForm>& Commands() {
  static const std::map<std::string, CommandForm> commands = {
      {"add-user", {1, 1, {"--kind", "--limit", "--company", "--contact", "--phone"}, {"--kind"}, true, &AddUser}},
      {"add-sub-user", {1, 1, {"--parent", "--company", "--contact", "--phone"}, {"--parent"}, false, &AddSubUser}},
      {"set-password", {1, 1, {}, {}, false, &SetPassword}},
      {"list-users", {0, 0, {}, {}, false, &ListUsers}},
      {"add-device",
       {0, 0,
        {"--owner", "--instrument", "--tank", "--site", "--company", "--address", "--phone", "--type", "--description",
         "--capacity", "--alarm", "--weight", "--latitude", "--longitude"},
        {"--owner", "--instrument", "--tank"}, false, &AddDevice}},
      {"list-devices", {0, 0, {"--owner"}, {}, false, &ListDevices}},
      {"assign", {1, SIZE_MAX, {}, {}, false, &Assign}},
  };
  return commands;
}

// Every option takes a value, as the next argument or after '='.
std::optional<Invocation> Parse(const std::vector<std::string>& args, std::string& error) {
  Invocation call;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
    if (name == "--db") {
      call.database = value;
    } else if (!call.options.emplace(name, value).second) {
      error = name + " given twice";
      return std::nullopt;
    }
  }
  return call;
}

}  // namespace

int RunAdminCommand(const std::vector<std::string>& args, AdminIo& io) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    (args.empty() ? io.err : io.out) << AdminHelpText();
    return args.empty() ? kUsage : kDone;
  }
  std::string error;
  const auto call = Parse(args, error);
  const auto command = call ? Commands().find(call->command) : Commands().end();
  if (call && command == Commands().end()) error = call->command.empty() ? "no command" : "unknown command: " + call->command;
  if (error.empty()) {
    const CommandForm& form = command->second;
    if (call->positional.size() < form.minPositional || call->positional.size() > form.maxPositional)
      error = call->command + ": wrong number of arguments";
    for (const auto& [name, value] : call->options)
      if (error.empty() && !form.options.count(name)) error = call->command + ": unknown option " + name;
    for (const std::string& name : form.required)
      if (error.empty() && !call->options.count(name)) error = call->command + ": " + name + " is required";
  }
  if (!error.empty()) {
    io.err << "sandrel-dataserver admin: " << error << "\n(see sandrel-dataserver admin --help)\n";
    return kUsage;
  }

  const CommandForm& form = command->second;
  struct stat info {};
  if (!form.createsDatabase && stat(call->database.c_str(), &info) != 0) {
    io.err << "sandrel-dataserver admin: no database " << call->database << " (add-user creates one)\n";
    return kFailed;
  }
  try {
    Fleet fleet(call->database);
    return form.run(fleet, *call, io);
  } catch (const Refusal& refusal) {
    io.err << "sandrel-dataserver admin: " << refusal.reason << "\n";
  } catch (const std::exception& e) {
    io.err << "sandrel-dataserver admin: " << e.what() << "\n";
  }
  return kFailed;
}

std::optional<std::string> ReadPasswordFromStandardInput(std::ostream& err) {
  std::string first;
  if (!isatty(STDIN_FILENO)) {
    if (!std::getline(std::cin, first)) {
      err << "sandrel-dataserver admin: no password on standard input\n";
      return std::nullopt;
    }
    if (!first.empty() && first.back() == '\r') first.pop_back();
    return first;
  }
  termios saved {};
  const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (quiet) {
    termios noEcho = saved;
    noEcho.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
  }
  std::string second;
  err << "New password: " << std::flush;
  const bool read = static_cast<bool>(std::getline(std::cin, first));
  err << "\nRepeat the password: " << std::flush;
  const bool repeated = read && std::getline(std::cin, second);
  err << "\n";
  if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  if (!repeated) return std::nullopt;
  if (first != second) {
    err << "sandrel-dataserver admin: the two passwords differ\n";
    return std::nullopt;
  }
  return first;
}

std::string AdminHelpText() {
  return R"(Usage: sandrel-dataserver admin [--db FILE] COMMAND [ARGUMENTS]

Sets up the accounts and tanks of a server database (default sandrel.db),
also while a server uses it. Passwords (4 to 15 bytes in GBK) are read from
standard input: typed twice without echo at a terminal, or the first line of
piped input; never from the command line.

Accounts:
  add-user NAME --kind big|ordinary [--limit N] [--company TEXT]
           [--contact TEXT] [--phone TEXT]
                        a big user (with room for N sub-users, default 10) or
                        an ordinary user; creates the database when missing
  add-sub-user NAME --parent BIG [--company TEXT] [--contact TEXT] [--phone TEXT]
                        a sub-user of the big user BIG (company: BIG's)
  set-password NAME     a new password for the user NAME
  list-users            every account: kind, big user, sub-users held/allowed,
                        tanks owned or seen, company, contact, phone, state

Tanks:
  add-device --owner NAME --instrument ID --tank NO [--site TEXT]
             [--company TEXT] [--address TEXT] [--phone TEXT] [--type TEXT]
             [--description TEXT] [--capacity KG] [--alarm KG] [--weight KG]
             [--latitude DEG] [--longitude DEG]
                        a tank of a big or ordinary user; ID is its instrument's
                        8 bytes in hexadecimal ("86 10 AA BB CC DD 00 01")
  list-devices [--owner NAME]
                        every tank, or those NAME owns or sees
  assign SUB [ID ...]   the sub-user SUB sees exactly these tanks of its big
                        user (none: no tanks; at most 80)

Names are 4 to 15 bytes in GBK (a Chinese character takes 2). Texts must fit
their fields: tank number and type 8 bytes, contact and phone 16, company,
site, address and description 32. Exit code: 0 done, 1 refused (the reason
on standard error), 2 bad usage.
)";
}

}  // namespace sandrel
