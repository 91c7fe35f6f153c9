// Logs in to a data server through the real link library, runs the first
// device and user queries, then stays idle and reports the CPU time every
// thread of the process used during the idle window, as a share of one core.
//   datacenter_idle_probe --library PATH --port N [--user U] [--password P]
//                         [--seconds S] [--timers] [--refresh-samples N]
// --timers also runs the main frame's 2-second device refresh and alarm scan;
// --refresh-samples first times N device refreshes (library copies and the
// local table's live columns) and prints their median.
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include "core/datacenter/data_center.h"

namespace {

struct ThreadTimes {
  std::string name;
  long ticks = 0;
};

// utime + stime of every thread of this process, by thread id.
std::map<int, ThreadTimes> SampleThreads() {
  std::map<int, ThreadTimes> times;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return times;
  while (dirent* entry = readdir(dir)) {
    const int tid = std::atoi(entry->d_name);
    if (tid <= 0) continue;
    std::ifstream stat("/proc/self/task/" + std::string(entry->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::atol(field.c_str());
      if (i == 15) stime = std::atol(field.c_str());
    }
    times[tid] = {line.substr(open + 1, close - open - 1), utime + stime};
  }
  closedir(dir);
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = PELMARK_LIBRARY_NAME, user = "demo", password = "demo1234", port;
  int seconds = 10;
  int refreshSamples = 0;
  bool timers = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (arg == "--library") library = next();
    else if (arg == "--port") port = next();
    else if (arg == "--user") user = next();
    else if (arg == "--password") password = next();
    else if (arg == "--seconds") seconds = std::atoi(next().c_str());
    else if (arg == "--timers") timers = true;
    else if (arg == "--refresh-samples") refreshSamples = std::atoi(next().c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  quarnel::DataCenterOptions options;
  options.libraryName = library;
  options.settingsLocation.keyPath = "probe.key";
  quarnel::ClientSettings settings;
  settings.ip = "127.0.0.1";
  settings.port = port;
  quarnel::WriteSettings(settings, options.settingsLocation);
  quarnel::DataCenter dc(options);
  if (!dc.StartSession(user, password)) {
    std::fprintf(stderr, "the link did not start\n");
    return 1;
  }
  for (int i = 0; i < 50 && !dc.LinkLoggedIn(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (!dc.LinkLoggedIn()) {
    std::fprintf(stderr, "login failed\n");
    return 1;
  }
  dc.SetLoggedIn(true);
  dc.StartThreads();
  for (int i = 0; i < 50 && dc.RefreshDevices(1) != 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  dc.RefreshUsers();
  std::this_thread::sleep_for(std::chrono::seconds(4));  // let the first queries finish

  if (refreshSamples > 0) {
    std::vector<double> ms;
    for (int i = 0; i < refreshSamples; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      dc.RefreshDevices(0);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("RefreshDevices(0) with %zu devices: median %.2f ms over %d calls\n", dc.Devices().size(),
                ms[ms.size() / 2], refreshSamples);
  }

  const auto before = SampleThreads();
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::seconds(timers ? 2 : 1));
    if (timers && dc.RefreshDevices(0) == 1) dc.CheckLowMaterial();
  }
  const auto after = SampleThreads();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  long total = 0;
  std::printf("devices %zu, idle window %.1f s%s\n", dc.Devices().size(), wall, timers ? ", with the 2 s timer" : "");
  for (const auto& [tid, t] : after) {
    const auto was = before.find(tid);
    const long used = t.ticks - (was == before.end() ? 0 : was->second.ticks);
    total += used;
    std::printf("  thread %-16s %6.2f %% of one core\n", t.name.c_str(), 100.0 * used / hz / wall);
  }
  std::printf("process total      %6.2f %% of one core\n", 100.0 * total / hz / wall);
  dc.Shutdown();
  return 0;
}
