/*
 * Fails every request for an "app:" URL with RequestDenied, and installs at most one such handler
 * per profile, owned by that profile.
 */
#include "ui/widgets/app_scheme_handler.h"

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace quarnel::ui {

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  job->fail(QWebEngineUrlRequestJob::RequestDenied);
}

void AppSchemeHandler::InstallOn(QWebEngineProfile& profile) {
  // A second call finds the existing handler and returns without replacing it.
  if (profile.urlSchemeHandler(QByteArrayLiteral("app"))) return;
  profile.installUrlSchemeHandler(QByteArrayLiteral("app"), new AppSchemeHandler(&profile));
}

}  // namespace quarnel::ui
