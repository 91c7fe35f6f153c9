#include <QApplication>

#include "ui/app/quarnel_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnel"));
  return CQuarnelApp().Run();
}
