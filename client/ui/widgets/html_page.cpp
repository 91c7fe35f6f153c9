#include "ui/widgets/html_page.h"

#include "ui/widgets/app_command_url.h"
#include "ui/widgets/browser_profile.h"
#include "ui/widgets/html_control.h"

namespace quarnel::ui {

HtmlPage::HtmlPage(HtmlControl& control) : QWebEnginePage(BrowserProfile(), &control), control_(control) {}

bool HtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // A command for the host, not a page: the page stays.
  if (AppCommandOf(url.toString())) return false;
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void HtmlPage::javaScriptAlert(const QUrl& securityOrigin, const QString& message) {
  (void)securityOrigin;
  control_.ShowMessage(message);
}

}  // namespace quarnel::ui
