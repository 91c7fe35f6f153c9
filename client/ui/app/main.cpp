#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "core/settings/file_locations.h"
#include "ui/app/command_line.h"
#include "ui/app/application.h"
#include "ui/app/malloc_arenas.h"
#include "ui/widgets/web_engine_setup.h"

using namespace quarnel::ui;

int main(int argc, char** argv) {
  LimitMallocArenas();
  // Before the application exists: --help and --version need no display,
  // and a refused argument ends the program before any file is written.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLineRequest request = ParseCommandLine(arguments);
  if (request.action != CommandLineRequest::Action::kRun) {
    std::FILE* out = request.action == CommandLineRequest::Action::kRefuse ? stderr : stdout;
    std::fputs(request.text.toLocal8Bit().constData(), out);
    return request.exitCode;
  }

  const quarnel::FileLocations where = quarnel::ResolveFileLocations(quarnel::LocationInputs::FromProcess());
  // The link library writes its error log into the state folder; set while
  // no other thread exists.
  if (!where.stateFolder.empty())
    setenv("PELMARK_ERROR_LOG", (where.stateFolder + "/clienterror.log").c_str(), 1);

  PrepareWebEngine();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnel"));
  QApplication::setApplicationVersion(QStringLiteral(QUARNEL_VERSION));
  return Application(where).Run();
}
