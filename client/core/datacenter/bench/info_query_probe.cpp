// Logs in to a data server through the real link library and runs the main
// window's clock (the device query at 1 s, the periodic refresh every 2 s)
// until every device of the account has its information, then prints how
// long the device table and the information took.
//   info_query_probe --library PATH --port N [--user U] [--password P] [--limit S]
// Prints "table S", "complete S" (seconds after the login), or "incomplete
// N/M after S" when the limit came first; every 10 s a line "at S: N/M".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/api/client_core.h"

int main(int argc, char** argv) {
  std::string library = PELMARK_LIBRARY_NAME, user = "demo", password = "demo1234", port;
  int limit = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--library") library = next();
    else if (arg == "--port") port = next();
    else if (arg == "--user") user = next();
    else if (arg == "--password") password = next();
    else if (arg == "--limit") limit = std::atoi(next().c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  quarnel::ClientCoreOptions options;
  options.libraryName = library;
  options.settingsLocation.iniPath = "config.ini";
  options.settingsLocation.keyPath = "secret.key";
  quarnel::ClientSettings settings;
  settings.ip = "127.0.0.1";
  settings.port = port;
  quarnel::WriteSettings(settings, options.settingsLocation);
  quarnel::ClientCore core(options);
  if (!core.StartSession(user, password)) return 1;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (!core.SessionLoggedIn()) {
    if (Clock::now() - start > std::chrono::seconds(30)) {
      std::fprintf(stderr, "no login within 30 s\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  core.SetLoggedIn(true);
  core.StartThreads();
  const auto loggedIn = Clock::now();
  const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - loggedIn).count(); };
  std::this_thread::sleep_for(std::chrono::seconds(1));
  core.StartDeviceQuery();
  bool tableSeen = false;
  int nextReport = 10;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    core.PeriodicRefresh();
    const quarnel::DeviceSnapshotPtr devices = core.Devices();
    const long total = static_cast<long>(devices->rows.size());
    const long done = std::count_if(devices->rows.begin(), devices->rows.end(),
                                    [](const quarnel::DeviceRow& row) { return row.infoReceived; });
    if (!tableSeen && total > 0) {
      tableSeen = true;
      std::printf("table %.1f\n", seconds());
    }
    if (seconds() >= nextReport) {
      std::printf("at %d: %ld/%ld\n", nextReport, done, total);
      nextReport += 10;
    }
    std::fflush(stdout);
    if (total > 0 && done == total) {
      std::printf("complete %.1f\n", seconds());
      break;
    }
    if (seconds() > limit) {
      std::printf("incomplete %ld/%ld after %d\n", done, total, limit);
      break;
    }
  }
  core.Shutdown();
  return 0;
}
