// sandrel-dataserver: answers the link library's frames for a small fleet.
#include <csignal>
#include <ctime>
#include <iostream>

#include "admin/admin_command.h"
#include "admin/password_prompt.h"
#include "demo/demo_seed.h"
#include "service/server_loop.h"

namespace {

// Set by the signal handler; the server loop is given it as its stop flag.
std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Only a store to a lock-free atomic, which a signal handler may do.
void OnSignal(int) { g_stop.store(true, std::memory_order_release); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // With "admin" as the first argument, the remaining arguments run an admin command instead of
  // the server, and its return value is the exit code.
  if (!args.empty() && args[0] == "admin") {
    sandrel::AdminIo io{std::cout, std::cerr, [] { return sandrel::ReadPasswordFromStandardInput(std::cerr); }};
    return sandrel::RunAdminCommand(std::vector<std::string>(args.begin() + 1, args.end()), io);
  }
  const auto parsed = sandrel::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "sandrel-dataserver: " << parsed.error << "\n(see --help)\n";
    // Exit code 2 for bad options; 1 for a failure to open or a thrown error; 0 otherwise.
    return 2;
  }
  const auto& options = parsed.options;
  if (options.help) {
    std::cout << sandrel::HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "sandrel-dataserver " << SANDREL_VERSION << "\n";
    return 0;
  }

  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // Ignored, so a write to a closed connection fails with an error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);

  // Declared outside the try, so the counters can still be printed after an exception.
  sandrel::Counters counters;
  try {
    sandrel::Fleet fleet(options.database);
    if (options.seedDemo) {
      sandrel::DemoSummary summary;
      // Without a start time, the demo is seeded as of the current time.
      if (sandrel::SeedDemo(fleet, options.seed, options.startTime.value_or(time(nullptr)), &summary))
        std::cerr << "demo world seeded: " << summary.accounts << " accounts, " << summary.devices << " tanks\n";
      else
        std::cerr << "database already holds accounts; demo world not seeded\n";
    }
    sandrel::ServerLoop loop(options, fleet, counters, std::cerr);
    std::string error;
    if (!loop.Open(&error)) {
      std::cerr << "sandrel-dataserver: " << error << "\n";
      return 1;
    }
    std::cout << "listening data_port=" << loop.DataPort();
    // The directory port is printed only when the directory is enabled.
    if (options.directory) std::cout << " directory_port=" << loop.DirectoryPort();
    std::cout << std::endl;
    loop.Run(g_stop);
  } catch (const std::exception& e) {
    std::cerr << "sandrel-dataserver: " << e.what() << "\n";
    counters.Print(std::cerr);
    return 1;
  }
  std::cerr << "sandrel-dataserver: stopped\n";
  counters.Print(std::cerr);
  return 0;
}
