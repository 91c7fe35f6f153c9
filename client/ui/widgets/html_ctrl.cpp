#include "ui/widgets/html_ctrl.h"

#include <QMessageBox>
#include <QPointer>
#include <QWebChannel>

#include "ui/widgets/app_scheme_handler.h"
#include "ui/widgets/html_external.h"
#include "ui/widgets/html_page.h"
#include "ui/widgets/script_call.h"

namespace {

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

}  // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* parent, MessageShower showMessage)
    : QWebEngineView(parent),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      channel_(new QWebChannel(this)) {
  auto* page = new CHtmlPage(*this);
  AppSchemeHandler::InstallOn(*page->profile());
  setPage(page);
  // Pages of a control have no context menu of the browser's own.
  setContextMenuPolicy(Qt::NoContextMenu);
  page->setWebChannel(channel_);
  RegisterObject(QString::fromLatin1(kExternalObjectName),
                 new CHtmlExternal([this](const QString& text) { ShowMessage(text); }, this));
}

void CHtmlCtrl::CallJsFunction(const QString& name, const QJsonArray& arguments,
                               std::function<void(const QVariant&)> result) {
  const QString source = ScriptCallSource(name, arguments);
  if (!result) {
    page()->runJavaScript(source);
    return;
  }
  // The answer may come after this control is gone.
  QPointer<CHtmlCtrl> self(this);
  page()->runJavaScript(source, [self, result = std::move(result)](const QVariant& value) {
    if (self) result(value);
  });
}

void CHtmlCtrl::RegisterObject(const QString& name, QObject* object) { channel_->registerObject(name, object); }

void CHtmlCtrl::ShowMessage(const QString& text) { showMessage_(this, text); }

void CHtmlCtrl::OnAppCmd(const QString& command) { (void)command; }
