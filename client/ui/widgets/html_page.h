#pragma once
// The page of a HtmlControl: cancels "app:" navigations and shows the page's
// alert() messages through the control.
#include <QWebEnginePage>

namespace quarnel::ui {

class HtmlControl;

class HtmlPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit HtmlPage(HtmlControl& control);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;

 private:
  HtmlControl& control_;
};

}  // namespace quarnel::ui
