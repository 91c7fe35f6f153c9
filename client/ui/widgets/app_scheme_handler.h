#pragma once
// Answers requests for "app:" URLs that are not navigations (an image or a
// script of a page, say): they fail. Navigations never get here, HtmlPage
// cancels them first.
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace quarnel::ui {

class AppSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // Installs one handler on the profile unless it has one.
  static void InstallOn(QWebEngineProfile& profile);
};

}  // namespace quarnel::ui
