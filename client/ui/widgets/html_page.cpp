#include "ui/widgets/html_page.h"

#include "ui/widgets/app_command_url.h"
#include "ui/widgets/html_ctrl.h"

CHtmlPage::CHtmlPage(CHtmlCtrl& control) : QWebEnginePage(&control), control_(control) {}

bool CHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (const std::optional<QString> command = AppCommandOf(url.toString())) {
    control_.OnAppCmd(*command);
    return false;
  }
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void CHtmlPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message) {
  (void)securityOrigin;
  control_.ShowMessage(message);
}
