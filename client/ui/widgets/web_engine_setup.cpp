#include "ui/widgets/web_engine_setup.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWebEngineUrlScheme>

namespace quarnel::ui {

namespace {

// Smaller caches and tile memory, which a map of pins does not miss.
const QByteArray kLowEndDeviceMode = QByteArrayLiteral("--enable-low-end-device-mode");
// Only a renderer is ever started: the zygote for unsandboxed helper
// processes would wait idle all day (some 8 MB of its own); a helper that is
// needed after all is started without it.
const QByteArray kNoUnsandboxedZygote = QByteArrayLiteral("--no-unsandboxed-zygote");

bool HasFlag(const QByteArray& chromiumFlags, const QByteArray& wanted) {
  for (const QByteArray& flag : chromiumFlags.simplified().split(' '))
    if (flag == wanted) return true;
  return false;
}

}  // namespace

bool DrawsInSoftware(const QByteArray& chromiumFlags) { return HasFlag(chromiumFlags, "--disable-gpu"); }

QByteArray WithProgramFlags(const QByteArray& chromiumFlags) {
  QByteArray flags = chromiumFlags.trimmed();
  for (const QByteArray& own : {kLowEndDeviceMode, kNoUnsandboxedZygote}) {
    if (HasFlag(flags, own)) continue;
    if (!flags.isEmpty()) flags += ' ';
    flags += own;
  }
  return flags;
}

void PrepareWebEngine() {
  // The browser's frames are drawn in software already: handing them to a
  // software OpenGL (llvmpipe, under Xvfb) would copy them into textures and
  // compose the whole window again with every repaint of any widget, about
  // a percent of a core at rest, and load the OpenGL libraries (some 50 MB).
  // Settings the operator made stay.
  if (DrawsInSoftware(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"))) {
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", WithProgramFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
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
