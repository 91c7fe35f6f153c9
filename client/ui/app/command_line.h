#pragma once
// The program's command line, read before the Qt application exists so that
// --help and --version work without a display and a refused argument ends
// the program before any file is written. Qt's own options for the window
// system (-platform, -style, -display...) pass through to the application.
#include <QString>
#include <QStringList>

namespace quarnel::ui {

struct CommandLineRequest {
  enum class Action { kRun, kShowHelp, kShowVersion, kRefuse };
  Action action = Action::kRun;
  // For standard output (help, version) or standard error (refusal).
  QString text;
  // The process's exit code when the action is not kRun.
  int exitCode = 0;
};

// arguments: the whole command line, the program's name first.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// "Quarnel 0.1"
QString VersionLine();

}  // namespace quarnel::ui
