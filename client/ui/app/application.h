#pragma once
// Application: the program's start-up and shut-down around the Qt
// application object. Start-up: the files of the run (first-run settings,
// folders that cannot be written), the client core (library, settings, local
// table), the login dialog, the core's threads, the main frame with its
// three rows. Cancelling the login ends the program with exit code 0 without
// writing anything; closing the main window shuts the core down (threads
// joined, settings written) before it is destroyed.
#include <utility>

#include "core/settings/file_locations.h"

namespace quarnel::ui {

class Application {
 public:
  explicit Application(quarnel::FileLocations where) : where_(std::move(where)) {}

  // Runs the program; the QApplication must exist. Returns the exit code.
  int Run();

 private:
  quarnel::FileLocations where_;
};

}  // namespace quarnel::ui
