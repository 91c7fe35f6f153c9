#pragma once
// The page of a CHtmlCtrl: cancels "app:" navigations (handing their command
// to the control) and shows the page's alert() messages through the control.
#include <QWebEnginePage>

class CHtmlCtrl;

class CHtmlPage : public QWebEnginePage {
  Q_OBJECT
 public:
  explicit CHtmlPage(CHtmlCtrl& control);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;

 private:
  CHtmlCtrl& control_;
};
