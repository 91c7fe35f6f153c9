#include "ui/widgets/html_control.h"

#include <QMessageBox>
#include <QPointer>
#include <QWebChannel>

#include "ui/widgets/app_scheme_handler.h"
#include "ui/widgets/html_external.h"
#include "ui/widgets/html_page.h"
#include "ui/widgets/script_call.h"

namespace quarnel::ui {

namespace {

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

}  // namespace

HtmlControl::HtmlControl(QWidget* parent, MessageShower showMessage)
    : QWebEngineView(parent),
      showMessage_(showMessage ? std::move(showMessage) : MessageShower(ShowMessageBox)),
      channel_(new QWebChannel(this)) {
  auto* page = new HtmlPage(*this);
  AppSchemeHandler::InstallOn(*page->profile());
  setPage(page);
  // Pages of a control have no context menu of the browser's own.
  setContextMenuPolicy(Qt::NoContextMenu);
  page->setWebChannel(channel_);
  RegisterObject(QString::fromLatin1(kExternalObjectName),
                 new HtmlExternal([this](const QString& text) { ShowMessage(text); }, this));
}

void HtmlControl::CallJsFunction(const QString& name, const QJsonArray& arguments,
                               std::function<void(const QVariant&)> result) {
  const QString source = ScriptCallSource(name, arguments);
  if (!result) {
    page()->runJavaScript(source);
    return;
  }
  // The answer may come after this control is gone.
  QPointer<HtmlControl> self(this);
  page()->runJavaScript(source, [self, result = std::move(result)](const QVariant& value) {
    if (self) result(value);
  });
}

void HtmlControl::CallJsFunctionWithJson(const QString& name, const QString& argumentsJsonArray) {
  page()->runJavaScript(ScriptCallSourceOfJson(name, argumentsJsonArray));
}

void HtmlControl::RegisterObject(const QString& name, QObject* object) { channel_->registerObject(name, object); }

void HtmlControl::ShowMessage(const QString& text) { showMessage_(this, text); }

}  // namespace quarnel::ui
