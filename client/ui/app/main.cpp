#include <QApplication>

#include "ui/app/quarnel_app.h"
#include "ui/widgets/web_engine_setup.h"

int main(int argc, char** argv) {
  PrepareWebEngine();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnel"));
  return CQuarnelApp().Run();
}
