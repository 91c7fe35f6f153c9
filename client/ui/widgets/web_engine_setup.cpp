#include "ui/widgets/web_engine_setup.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

namespace quarnel::ui {

void PrepareWebEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Known to the browser, "app:" links are navigations that the controls
  // can cancel, rather than requests for an outside program.
  if (QWebEngineUrlScheme::schemeByName(QByteArrayLiteral("app")).name().isEmpty()) {
    QWebEngineUrlScheme app(QByteArrayLiteral("app"));
    app.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(app);
  }
}

}  // namespace quarnel::ui
