#pragma once
// Command-line options of sandrel-dataserver.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/fault_options.h"

namespace sandrel {

struct ServerOptions {
  std::string bindAddress = "0.0.0.0";
  int port = 18000;  // 0: the system chooses
  std::string portFile;
  std::string database = "sandrel.db";
  bool seedDemo = false;
  uint64_t seed = 1;                 // demo world and simulation
  std::optional<bool> simulate;      // default: on for a demo database
  int simulationIntervalMs = 5000;
  int64_t timeScale = 1;             // the server's clock runs this many times faster
  std::optional<int64_t> startTime;  // Unix seconds the server's clock starts at; unset: now
  bool directory = false;
  int directoryPort = 8089;
  std::string announcedAddress;      // data server address given by the directory
  bool verbose = false;
  FaultOptions faults;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  ServerOptions options;
  std::string error;  // empty on success
};

inline constexpr int64_t kMaxTimeScale = 10000;
// --start-time: from 2000-01-01 to 2100-01-01 UTC.
inline constexpr int64_t kEarliestStartTime = 946'684'800;
inline constexpr int64_t kLatestStartTime = 4'102'444'800;

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace sandrel
