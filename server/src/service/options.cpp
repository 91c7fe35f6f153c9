/*
 * Turns the argument list into ServerOptions by looking each name up in two tables: valued
 * options, whose setter parses and checks the value, and bare flags. Parsing stops at the first
 * error and leaves a message in ParsedOptions::error, with the options filled only up to that
 * point. A later occurrence of an option overrides an earlier one.
 */
#include "service/options.h"

#include <arpa/inet.h>

#include <charconv>
#include <functional>
#include <map>

namespace sandrel {
namespace {

// Accepts only text that is wholly a number of type T: empty text, trailing characters or a value
// outside T's range all fail.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// std::stod skips leading whitespace and throws on text that is no number or is out of range,
// which is caught as failure; NaN fails both range checks, so only 0 to 1 passes.
bool ParseRate(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && out >= 0 && out <= 1;
  } catch (const std::exception&) {
    return false;
  }
}

bool IsIpv4(const std::string& text) {
  in_addr a{};
  return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

// Port 0 passes; the options treat it as letting the system choose.
bool ParsePort(const std::string& text, int& out) { return ParseNumber(text, out) && out >= 0 && out <= 65535; }

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  ServerOptions& o = parsed.options;
  using Setter = std::function<bool(const std::string&)>;
  // Each setter returns false for a value to be reported; some store the text before checking it,
  // which shows only in the options returned along with an error.
  const std::map<std::string, Setter> valued = {
      {"--port", [&](const std::string& v) { return ParsePort(v, o.port); }},
      {"--bind", [&](const std::string& v) { o.bindAddress = v; return IsIpv4(v); }},
      {"--port-file", [&](const std::string& v) { o.portFile = v; return !v.empty(); }},
      {"--db", [&](const std::string& v) { o.database = v; return !v.empty(); }},
      {"--seed", [&](const std::string& v) { return ParseNumber(v, o.seed); }},
      {"--simulation-interval-ms",
       [&](const std::string& v) { return ParseNumber(v, o.simulationIntervalMs) && o.simulationIntervalMs >= 10; }},
      {"--time-scale",
       [&](const std::string& v) { return ParseNumber(v, o.timeScale) && o.timeScale >= 1 && o.timeScale <= kMaxTimeScale; }},
      {"--start-time",
       [&](const std::string& v) {
         // The value is parsed into a local, so a rejected time leaves startTime unset.
         int64_t t = 0;
         if (!ParseNumber(v, t) || t < kEarliestStartTime || t > kLatestStartTime) return false;
         o.startTime = t;
         return true;
       }},
      {"--directory-port", [&](const std::string& v) { return ParsePort(v, o.directoryPort); }},
      {"--announce", [&](const std::string& v) { o.announcedAddress = v; return IsIpv4(v); }},
      {"--drop-rate", [&](const std::string& v) { return ParseRate(v, o.faults.dropRate); }},
      {"--corrupt-rate", [&](const std::string& v) { return ParseRate(v, o.faults.corruptRate); }},
      {"--duplicate-rate", [&](const std::string& v) { return ParseRate(v, o.faults.duplicateRate); }},
      {"--delay-ms",
       [&](const std::string& v) { return ParseNumber(v, o.faults.delayMs) && o.faults.delayMs >= 0 && o.faults.delayMs <= 60000; }},
      {"--refuse-login",
       [&](const std::string& v) {
         int code = 0;
         // Only 1 to 65535 is accepted, because 0 is refuseLoginCode's default, under which no
         // login is refused.
         if (!ParseNumber(v, code) || code < 1 || code > 0xFFFF) return false;
         o.faults.refuseLoginCode = static_cast<uint16_t>(code);
         return true;
       }},
      {"--fault-seed", [&](const std::string& v) { return ParseNumber(v, o.faults.seed); }},
  };
  // What a refused value should have been, where the help does not say it at a glance.
  const std::map<std::string, std::string> expected = {
      {"--time-scale", "a whole number from 1 to " + std::to_string(kMaxTimeScale)},
      {"--simulation-interval-ms", "a whole number of at least 10"},
      {"--start-time", "Unix seconds between " + std::to_string(kEarliestStartTime) + " (2000) and " +
                           std::to_string(kLatestStartTime) + " (2100)"},
  };
  // Flags take no value; --simulate and --no-simulate both set the optional, so the last one given
  // wins, and either one overrides following the database.
  const std::map<std::string, std::function<void()>> flags = {
      {"--seed-demo", [&] { o.seedDemo = true; }},
      {"--simulate", [&] { o.simulate = true; }},
      {"--no-simulate", [&] { o.simulate = false; }},
      {"--directory", [&] { o.directory = true; }},
      {"--silent", [&] { o.faults.silent = true; }},
      {"--verbose", [&] { o.verbose = true; }},
      {"--help", [&] { o.help = true; }},
      {"-h", [&] { o.help = true; }},
      {"--version", [&] { o.version = true; }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only arguments that start with "--" are split, at the first '=', so "--db=a=b" gives the
    // value "a=b" while "-h=x" stays one name.
    if (const auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // A flag given with "=value" falls through to the valued table, where it is not found and is
    // reported as unknown.
    if (auto f = flags.find(name); f != flags.end() && !value) {
      f->second();
      continue;
    }
    const auto v = valued.find(name);
    if (v == valued.end()) {
      parsed.error = "unknown option: " + args[i];
      return parsed;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        parsed.error = "missing value for " + name;
        return parsed;
      }
      // The next argument is taken even if it starts with "-", so "--db --verbose" sets the
      // database file to "--verbose".
      value = args[++i];
    }
    if (!v->second(*value)) {
      parsed.error = "bad value for " + name + ": " + *value;
      // Example: "--time-scale 0" gives "bad value for --time-scale: 0 (a whole number from 1 to
      // 10000)".
      if (const auto hint = expected.find(name); hint != expected.end()) parsed.error += " (" + hint->second + ")";
      return parsed;
    }
  }
  return parsed;
}

// The defaults and ranges in this text match the initializers of ServerOptions and the checks in
// ParseOptions, so changing either means changing this text too.
std::string HelpText() {
  return R"(Usage: sandrel-dataserver [options]
       sandrel-dataserver admin [--db FILE] COMMAND ...   (see admin --help)

The data server of the tank monitoring link: answers the link library's
frames on UDP, keeps accounts, tanks and their history in one SQLite file.

Server:
  --port N                  UDP port of the data server (default 18000; 0 lets
                            the system choose)
  --bind ADDR               IPv4 address to listen on (default 0.0.0.0)
  --port-file FILE          write the chosen data port (and the directory port
                            when enabled) to FILE once listening
  --db FILE                 SQLite database file (default sandrel.db)
  --verbose                 log one line per request to standard error

Demo world:
  --seed-demo               fill an empty database with the demo world
  --seed N                  seed of the demo world and the simulation (default 1)
  --simulate, --no-simulate run the simulation step or not (default: on when
                            the database holds the demo world)
  --simulation-interval-ms N  time between simulation steps (default 5000, min 10)
  --time-scale N            run the server's clock N times faster from its start
                            (1 to 10000, default 1): the simulation and every
                            time the server reports follow it
  --start-time T            start the server's clock at Unix time T instead of
                            now (with --seed-demo the demo world's past ends
                            there): a chosen hour of a chosen day, for demos
                            and tests

Directory:
  --directory               also answer directory queries
  --directory-port N        UDP port of the directory (default 8089; 0 lets the
                            system choose)
  --announce ADDR           data server address the directory hands out
                            (default: the --bind address, or 127.0.0.1 when
                            bound to 0.0.0.0)

Fault injection (all off by default; deterministic with --fault-seed):
  --drop-rate P             drop this share (0 to 1) of datagrams, each way
  --corrupt-rate P          flip one byte in this share of sent datagrams
  --duplicate-rate P        send this share of datagrams twice
  --delay-ms N              send every answer N ms late (0 to 60000)
  --refuse-login CODE       refuse every login with result CODE (1 to 65535)
  --silent                  answer nothing
  --fault-seed N            seed of the fault decisions (default 1)

  -h, --help                show this text
  --version                 show the version

Accounts and tanks of a database without the demo world: the admin commands
(sandrel-dataserver admin --help).

Options take their value as the next argument or after '='. The server stops
cleanly on SIGINT or SIGTERM and prints its counters.
)";
}

}  // namespace sandrel
